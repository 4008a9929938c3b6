#pragma once
// The colours of the game's screens, shared by the HUD and the menus so both look like one game.

#include "platform/core/MathTypes.h"

namespace content::palette {

using engine::Color;

inline constexpr Color kBackdrop{0.08f, 0.12f, 0.2f, 1};
inline constexpr Color kCard{0.1f, 0.14f, 0.22f, 0.95f};
/// A card opened over another card: nothing of the one beneath may show through it.
inline constexpr Color kSolidCard{0.1f, 0.14f, 0.22f, 1};
/// Dims the game behind a modal panel.
inline constexpr Color kShade{0, 0, 0, 0.55f};
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kGold{1, 0.82f, 0.2f, 1};
inline constexpr Color kGreen{0.15f, 0.6f, 0.25f, 1};
inline constexpr Color kRed{0.75f, 0.2f, 0.2f, 1};
inline constexpr Color kBlue{0.2f, 0.4f, 0.75f, 1};
inline constexpr Color kGrey{0.3f, 0.32f, 0.38f, 1};

}  // namespace content::palette
