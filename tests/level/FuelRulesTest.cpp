// The fuel rules' thresholds, one frame at a time: the warning band, the refill offer, the empty
// tank, and each call only once.

#include <gtest/gtest.h>

#include "level/FuelRules.h"

namespace game {
namespace {

// Gauge and tank are separate inputs, and the rows let them disagree: a gauge of 0.5 with a tank
// of 0 must give no call. The flags stand for what has already happened in the run, so a case can
// start in the middle of one.
struct FuelCase {
  const char* what;
  double gauge;
  float tank;
  bool warned, offered, runOut;
  FuelCall expected;
};

TEST(FuelRules, EachThresholdCallsOnce) {
  // Rows that meet two rules at once fix the priority. A gauge of 0.01 with 0.01 left and no offer
  // made lies below the 0.2 threshold as well, yet the expected call is RunOutOfFuel, so the empty
  // tank outranks the refill offer.
  const FuelCase cases[] = {
      {"full tank", 1.0, 100, false, false, false, FuelCall::None},
      {"in the warning band", 0.35, 35, false, false, false, FuelCall::ShowWarning},
      {"warned already", 0.35, 35, true, false, false, FuelCall::None},
      {"a tank of 30 as a float is just above the double 0.3", 30.0f / 100, 30, false, false, false,
       FuelCall::ShowWarning},
      {"exactly 0.3 is below the band", 0.3, 30, false, false, false, FuelCall::None},
      {"exactly 0.36 is above the band", 0.36, 36, false, false, false, FuelCall::None},
      {"between the band and the offer", 0.25, 25, false, false, false, FuelCall::None},
      {"at 0.2 the refill is offered", 0.2, 20, true, false, false, FuelCall::OfferRefill},
      {"offered already", 0.1, 10, true, true, false, FuelCall::None},
      {"empty tank ends the run, offered or not", 0.01, 0.01f, true, false, false, FuelCall::RunOutOfFuel},
      {"empty tank after the offer", 0.01, 0.01f, true, true, false, FuelCall::RunOutOfFuel},
      {"run out already", 0.0, 0, true, true, true, FuelCall::AlreadyRunOut},
      {"a gauge above 0.2 never fails, whatever the tank", 0.5, 0, false, false, false, FuelCall::None},
  };
  for (const FuelCase& c : cases)
    EXPECT_EQ(FuelCallFor(c.gauge, c.tank, c.warned, c.offered, c.runOut), c.expected) << c.what;
}

}  // namespace
}  // namespace game
