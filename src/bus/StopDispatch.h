#pragma once
// Which passengers the bus releases when a stop is complete: all three at the only pick-up of a
// single-stop level; two at the first and the third at the second stop of a two-stop level.

#include "state/RouteSignals.h"
#include "state/StopPlan.h"

namespace game {

/// Releases the passengers of stop `parkingNumber` (counted from 1) under `plan`.
void DispatchPassengersAt(RouteSignals& route, StopPlan plan, int parkingNumber);

}  // namespace game
