#pragma once
// The game's style sheet: the colours and type sizes of every screen, shared by the HUD and the
// menus so both look like one game. Every button colour keeps white captions at a contrast of
// at least 4.5:1, and every text colour keeps it on the dark card and backdrop colours (the
// menu's contrast test checks each label against what it is drawn on). No text is set smaller
// than kTypeSmall: on a phone held sideways (390 CSS pixels high) that is 12 CSS pixels.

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

// Buttons.
inline constexpr Color kGreen{0.1f, 0.48f, 0.2f, 1};
inline constexpr Color kRed{0.75f, 0.2f, 0.2f, 1};
inline constexpr Color kBlue{0.2f, 0.4f, 0.75f, 1};
inline constexpr Color kGrey{0.3f, 0.32f, 0.38f, 1};
/// A button that spends or earns coins.
inline constexpr Color kAmber{0.65f, 0.38f, 0.04f, 1};
/// The level screen's advert card.
inline constexpr Color kFeatured{0.7f, 0.3f, 0.05f, 1};

// Text and marks on the dark colours above.
inline constexpr Color kGold{1, 0.82f, 0.2f, 1};
inline constexpr Color kSoftInk{0.75f, 0.82f, 0.95f, 1};
/// A title that warns: a level lost, fuel low.
inline constexpr Color kAlertInk{1, 0.5f, 0.45f, 1};
inline constexpr Color kSunshine{1, 0.85f, 0.3f, 1};
inline constexpr Color kGreenLight{0.45f, 0.9f, 0.5f, 1};

// Type sizes, reference pixels of the 1280x720 screen.
inline constexpr float kTypeTitle = 50;
inline constexpr float kTypeLarge = 32;
inline constexpr float kTypeBody = 26;
inline constexpr float kTypeSmall = 23;

}  // namespace content::palette
