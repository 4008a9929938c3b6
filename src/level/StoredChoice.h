#pragma once
// The stored level and vehicle choice as a run may use it. Values the game never writes would
// index past the level and vehicle lists; the run falls back to the nearest level or the first
// vehicle and stores that, so every reader of the store agrees.

#include <cstddef>

#include "state/PlayerPrefsHandler.h"

namespace game {

/// Repairs the stored choice in place; `vehicleCount` is the number of drivable vehicles.
void RepairStoredChoice(PlayerPrefsHandler& prefs, size_t vehicleCount);

/// The level a run plays for a stored level number, as `RepairStoredChoice` leaves it: a scene
/// load builds only that level, before the repair is written.
int PlayedLevel(int storedLevel);

}  // namespace game
