/*
 * Fills each level label with the stored mode's best time whenever the component is enabled, with
 * the label's position serving as the level index.
 */
#include "frontend/LevelBestTimes.h"

#include <algorithm>

#include "platform/store/PlayerPrefs.h"
#include "state/BestTimes.h"
#include "state/PlayTimeText.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneRefs.h"

namespace game {

void LevelBestTimes::OnEnable() {
  const int mode = std::clamp(PlayerPrefsHandler(GetEngine().Prefs()).SelectedMode(), 0, BestTimes::kModes - 1);
  const BestTimes& bests = BestTimes::Of(GetEngine());
  for (size_t i = 0; i < bestTimeTexts.size(); ++i) {
    std::optional<float> best = bests.Best(mode, static_cast<int>(i));
    // Writing an empty string clears a time left from another mode.
    SetText(bestTimeTexts[i], best ? "Best " + PlayTimeText(*best) : std::string());
  }
}

}  // namespace game
