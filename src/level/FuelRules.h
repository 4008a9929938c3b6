#pragma once
// When the fuel gauge calls for something during a run: the low-fuel warning once as the gauge
// passes between 0.36 and 0.3, the refill offer once at 0.2 or below, and the failed run when
// the tank is as good as empty.

namespace game {

enum class FuelCall { None, ShowWarning, OfferRefill, RunOutOfFuel, AlreadyRunOut };

/// What one frame of a run that has not ended calls for. `gaugeFill` is the gauge as set on the
/// previous frame, compared in double precision on purpose: a tank of 30 gives a float just
/// above the double 0.3 and still shows the warning. `tankLevel` is the tank, 0..100.
FuelCall FuelCallFor(double gaugeFill, float tankLevel, bool warned, bool offered, bool runOut);

}  // namespace game
