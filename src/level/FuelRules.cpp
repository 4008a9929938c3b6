/*
 * Turns gauge and tank readings into one call; a fill of 0.15 with 10 in the tank gives
 * OfferRefill until `offered` is set.
 */
#include "level/FuelRules.h"

namespace game {

FuelCall FuelCallFor(double gaugeFill, float tankLevel, bool warned, bool offered, bool runOut) {
  if (gaugeFill < 0.36 && gaugeFill > 0.3 && !warned) return FuelCall::ShowWarning;
  if (gaugeFill > 0.2) return FuelCall::None;
  if (tankLevel < 0.02f) return runOut ? FuelCall::AlreadyRunOut : FuelCall::RunOutOfFuel;
  return offered ? FuelCall::None : FuelCall::OfferRefill;
}

}  // namespace game
