#pragma once
// Which passengers board where. In a single-stop level all three wait at the first stop; in a
// two-stop level passengers 0 and 1 wait at the first stop and passenger 2 at the second.

#include <cstdint>

namespace game {

enum class StopPlan { None, SingleStop, TwoStop };

/// City levels 0, 3, 6, 8 and 9 (bits of this mask) are single-stop levels.
inline constexpr uint32_t kCitySingleStopMask = 0x349;
/// Off-road levels below this are single-stop levels.
inline constexpr uint32_t kOffRoadSingleStopLevels = 5;

/// Level numbers out of range (negative ones included) count as two-stop levels.
constexpr StopPlan StopPlanFor(int mode, int level) {
  const auto unsignedLevel = static_cast<uint32_t>(level);
  if (mode == 0) {
    bool single = unsignedLevel < 10 && ((kCitySingleStopMask >> unsignedLevel) & 1u) != 0;
    return single ? StopPlan::SingleStop : StopPlan::TwoStop;
  }
  if (mode == 1) return unsignedLevel < kOffRoadSingleStopLevels ? StopPlan::SingleStop : StopPlan::TwoStop;
  return StopPlan::None;
}

}  // namespace game
