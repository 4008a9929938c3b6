/*
 * Builds the best-time line from three things: the stored mode and level, the best time kept for
 * them, and the running level's play time. Nothing is written to the store here. Without a running
 * level the text is left alone.
 */
#include "level/BestTimeText.h"

#include <algorithm>

#include "level/LevelControlling.h"
#include "platform/store/PlayerPrefs.h"
#include "state/BestTimes.h"
#include "state/PlayTimeText.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneRefs.h"

namespace game {

namespace {
/// Whole seconds, as the end screen counts them.
long Whole(float seconds) { return seconds > 0 ? static_cast<long>(std::min(seconds, 1e9f)) : 0; }
}  // namespace

std::string BestTimeText::Line(std::optional<float> best, float playSeconds) {
  // Compares the raw seconds, so an exact tie is not a new best and reads "0:00 behind".
  if (!best || playSeconds < *best) return "New best: " + PlayTimeText(playSeconds);
  // Each time is cut to whole seconds before subtracting, so the line adds up as shown: 161.2
  // against 155.8 gives 161 - 155 = 6, where the raw difference of 5.4 would show 5.
  const auto behind = static_cast<float>(Whole(playSeconds) - Whole(*best));
  return "Best: " + PlayTimeText(*best) + ", " + PlayTimeText(behind) + " behind";
}

void BestTimeText::OnEnable() {
  LevelControlling* level = LevelControlling::Instance(GetEngine());
  if (!level) return;
  PlayerPrefsHandler prefs(GetEngine().Prefs());
  // Keeps a stored number outside the table from reaching the lookup: a negative mode becomes 0
  // and one too large becomes the last.
  const int mode = std::clamp(prefs.SelectedMode(), 0, BestTimes::kModes - 1);
  const int number = std::clamp(prefs.SelectedLevel(), 0, BestTimes::kLevelsPerMode - 1);
  SetText(bestTimeTxt, Line(BestTimes::Of(GetEngine()).Best(mode, number), level->total_time_play));
}

}  // namespace game
