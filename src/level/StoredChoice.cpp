#include "level/StoredChoice.h"

namespace game {

int PlayedLevel(int storedLevel) {
  if (storedLevel > 8) return 9;
  if (storedLevel < 0) return 0;
  return storedLevel;
}

void RepairStoredChoice(PlayerPrefsHandler& prefs, size_t vehicleCount) {
  // A stored 9 is written again, as it always was: the trace shows that write.
  const int level = prefs.SelectedLevel();
  if (level > 8 || level < 0) prefs.SetSelectedLevel(PlayedLevel(level));
  int vehicle = prefs.VehicleSelected();
  if (vehicle < 0 || static_cast<size_t>(vehicle) >= vehicleCount) {
    if (vehicle != 0) prefs.SetVehicleSelected(0);
  }
}

}  // namespace game
