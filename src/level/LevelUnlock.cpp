#include "level/LevelUnlock.h"

#include <cstdint>

namespace game {

void UnlockNextLevel(PlayerPrefsHandler& prefs) {
  const int level = prefs.SelectedLevel();
  const int unlocked = prefs.UnlockedLevel();
  if (int64_t{level} != int64_t{unlocked} - 1) return;
  prefs.SetUnlockedLevel(level < 9 ? unlocked + 1 : 10);
}

}  // namespace game
