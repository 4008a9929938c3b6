#include "level/StoredChoice.h"

namespace game {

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
