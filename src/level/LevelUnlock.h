#pragma once
// What finishing a level opens: the next level of the mode when the finished one was the
// highest open, and the rating prompt after a few chosen levels.

#include "state/PlayerPrefsHandler.h"

namespace game {

/// Levels after which the rating prompt is offered (bits 2, 5 and 8).
inline constexpr unsigned kRatePromptMask = 0x124;

/// Opens the level after the selected one when the selected one is the highest open.
void UnlockNextLevel(PlayerPrefsHandler& prefs);

/// Whether finishing `level` offers the rating prompt.
constexpr bool OffersRatingAfter(int level) {
  return level >= 0 && level <= 8 && ((kRatePromptMask >> level) & 1u) != 0;
}

}  // namespace game
