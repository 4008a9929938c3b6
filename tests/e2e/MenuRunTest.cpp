// A first launch played the way a player goes: through the menu into off-road level 0, the
// level driven to its end, home, and the menu showing the coins and the newly opened level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/ScriptedRun.h"

namespace e2e {
namespace {

/// Which of the grid's level buttons can be pressed.
std::vector<bool> OpenLevels(const Json& levelScreen) {
  std::vector<bool> open;
  for (const Json& button : levelScreen["levelsArrayBtn"]) open.push_back(button["interactable"]);
  return open;
}

std::vector<bool> FirstOpen(size_t count) {
  std::vector<bool> open(10, false);
  for (size_t i = 0; i < count; ++i) open[i] = true;
  return open;
}

TEST(ScriptedMenuRun, FreshProfileThroughTheMenuPlaysALevelAndComesHomeToTheNewCoinsAndLevel) {
  Trace trace = RunScripted(
      "", {"menu-to-offroad-0.txt", "board-from-driver-start.txt", "drive-offroad-0.txt", "home-to-level-grid.txt"});
  ASSERT_EQ(trace.exitCode, 0) << trace.Tail();
  EXPECT_TRUE(trace.Events("error").empty()) << trace.Tail();
  std::vector<std::string> scenes;
  for (const Json& scene : trace.Events("scene")) scenes.push_back(scene["name"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"MainMenu", "GamePlay 1", "MainMenu"}));

  std::vector<Json> dumps = trace.Dumps();
  ASSERT_EQ(dumps.size(), 6u) << "showroom, grid, the hand-back, completed, showroom and grid again";
  const Json& firstShowroom = dumps[0]["components"]["VehicleSelectionHandler"];
  const Json& firstGrid = dumps[1]["components"]["LevelSelectionHandler"];
  EXPECT_EQ(firstShowroom["coinsTxt"], "0");
  EXPECT_EQ(firstGrid["coinsTxt"], "0");
  EXPECT_EQ(OpenLevels(firstGrid), FirstOpen(1)) << "a first launch opens level 0 only";

  // The level: the stored choice reached it, and it ended on the completed screen.
  const Json& completed = dumps[3];
  EXPECT_EQ(completed["components"]["LevelControlling"]["offRoadMode"], true);
  EXPECT_EQ(completed["components"]["LevelControlling"]["levelsContainerOffroad"][0], true);
  EXPECT_EQ(completed["components"]["UiObjectController"]["levelCompletePanel"], true);
  const int coins = completed["store"]["Coins"];
  EXPECT_GT(coins, 500);

  // Home: the same balance and one more open level, in the labels and on the grid.
  const Json& showroom = dumps[4]["components"]["VehicleSelectionHandler"];
  const Json& grid = dumps[5]["components"]["LevelSelectionHandler"];
  EXPECT_EQ(showroom["coinsTxt"], std::to_string(coins));
  EXPECT_EQ(grid["coinsTxt"], std::to_string(coins));
  EXPECT_EQ(OpenLevels(grid), FirstOpen(2));
  EXPECT_EQ(grid["levelsLockImages"][1], false);
  EXPECT_EQ(grid["levelsLockImages"][2], true);
  EXPECT_EQ(dumps[5]["store"]["UnlockedLevel1"], 2);
  EXPECT_EQ(dumps[5]["time_scale"], 1.0);
  EXPECT_EQ(dumps[5]["volume"], 1.0);

  std::vector<std::string> gridLogs;
  for (const std::string& text : trace.Logs())
    if (text.starts_with("Mode NO:") || text.starts_with("LevelNO NO:") || text.starts_with("Unlocked Level:"))
      gridLogs.push_back(text);
  EXPECT_EQ(gridLogs, (std::vector<std::string>{"Mode NO:1", "LevelNO NO:0", "Unlocked Level:1", "Mode NO:1",
                                                "LevelNO NO:0", "Unlocked Level:2"}));
}

}  // namespace
}  // namespace e2e
