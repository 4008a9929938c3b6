/*
 * Keeps an optional time per mode and level in one flat row, mode after mode.
 */
#include "state/BestTimes.h"

namespace game {

namespace {
bool InRange(int mode, int level) {
  // Both bounds matter: a level too high would land in the next mode's times.
  return mode >= 0 && mode < BestTimes::kModes && level >= 0 && level < BestTimes::kLevelsPerMode;
}
}  // namespace

std::optional<float> BestTimes::Best(int mode, int level) const {
  return InRange(mode, level) ? seconds_[static_cast<size_t>(mode * kLevelsPerMode + level)] : std::nullopt;
}

void BestTimes::Set(int mode, int level, float seconds) {
  if (InRange(mode, level) && seconds >= 0) seconds_[static_cast<size_t>(mode * kLevelsPerMode + level)] = seconds;
}

}  // namespace game
