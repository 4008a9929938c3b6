#include "level/StoredChoice.h"

#include <algorithm>

namespace game {

int PlayableLevel(int stored) { return std::clamp(stored, 0, 9); }

void RepairStoredChoice(PlayerPrefsHandler& prefs, size_t vehicleCount) {
  int level = prefs.SelectedLevel();
  if (level > 8) prefs.SetSelectedLevel(9);
  if (level < 0) prefs.SetSelectedLevel(0);
  int vehicle = prefs.VehicleSelected();
  if (vehicle < 0 || static_cast<size_t>(vehicle) >= vehicleCount) {
    if (vehicle != 0) prefs.SetVehicleSelected(0);
  }
}

}  // namespace game
