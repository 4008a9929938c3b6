#pragma once
// Playing levels from the menu with the built-in player, as `--autoplay` and `--all-levels` do.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "runner/Autopilot.h"
#include "runner/GameSession.h"

namespace runner {

/// How one level went.
struct LevelRun {
  int mode = 0;
  int level = 0;
  AutopilotOutcome outcome = AutopilotOutcome::Playing;
  float playSeconds = 0;   ///< the level's own play-time count
  float secondsLeft = 0;   ///< on the countdown at the end
  int coins = 0;           ///< earned during the run (balance after minus before)
  float fuelLeft = 0;      ///< tank level at the end (a full tank is 100)
  int refills = 0;         ///< refill offers the player took (paid or by a video)
  double wallSeconds = 0;  ///< real time the simulation took
};

/// Game seconds after which a level that has not ended counts as not finished.
inline constexpr double kLevelGameSecondsLimit = 20 * 60;

/// Plays `goal` from wherever the session is (menu, a level's end screen, nothing loaded)
/// and prints a line per milestone to `progress` (may be null).
/// `human`: with the hands of a person at a keyboard (runner/HumanHands.h). `afterFrame`, if
/// given, looks at the game after every frame of the run (tests watch the camera with it).
LevelRun PlayLevel(GameSession& session, AutopilotGoal goal, float frameSeconds, std::ostream* progress,
                   bool human = false, const std::function<void()>& afterFrame = {});

/// "city 3" / "offroad 10": modes by name, levels counted from 1 as the level grid shows them.
std::string LevelLabel(int mode, int level);

/// The table `--all-levels` prints.
void PrintTable(const std::vector<LevelRun>& runs, std::ostream& out);

}  // namespace runner
