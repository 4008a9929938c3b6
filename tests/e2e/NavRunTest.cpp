// A player with keys or a controller only: the focus reaches every screen from the splash to a
// level and home again, going back pauses a level and closes dialogs, and two fingers drive.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/ScriptedRun.h"

namespace e2e {
namespace {

std::vector<std::string> Scenes(const Trace& trace) {
  std::vector<std::string> scenes;
  for (const Json& scene : trace.Events("scene")) scenes.push_back(scene["name"]);
  return scenes;
}

TEST(ScriptedNavRun, FromTheSplashToALevelAndHomeWithTheFocusAlone) {
  const std::string script = ReadFile(ScriptDir() / "nav-splash-to-level-and-home.txt");
  for (const char* pointerCommand : {"\nclick", "\npress", "\ncall", "\npointer", "\nrelease"})
    ASSERT_EQ(script.find(pointerCommand), std::string::npos) << "the run uses the focus alone";
  Trace trace = RunScripted("", {"nav-splash-to-level-and-home.txt"});
  ASSERT_EQ(trace.exitCode, 0) << trace.Tail();
  EXPECT_TRUE(trace.Events("error").empty()) << trace.Tail();
  EXPECT_EQ(Scenes(trace), (std::vector<std::string>{"MainMenu", "GamePlay 1", "MainMenu"}));

  std::vector<Json> dumps = trace.Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  const Json& paused = dumps[0];
  EXPECT_EQ(paused["store"]["SelectedMode"], 1) << "off-road, chosen with the focus";
  EXPECT_EQ(paused["components"]["LevelControlling"]["levelsContainerOffroad"][0], true);
  EXPECT_EQ(paused["components"]["UiObjectController"]["levelPausePanel"], true) << "back paused the level";
  EXPECT_EQ(dumps[1]["components"]["MainMenuHandler"]["exitPanel"], true) << "back on the menu asks to leave";
  EXPECT_EQ(dumps[2]["components"]["MainMenuHandler"]["exitPanel"], false) << "back again: not now";
  EXPECT_EQ(dumps[2]["components"]["MainMenuHandler"]["mainMenuPanel"], true);
  EXPECT_TRUE(trace.Events("quit").empty());
}

/// The city's first level, boarded on foot, then driven by touches alone: finger 0 holds Go for
/// three seconds; finger 1, when `steer`, holds steer-right in the middle second. The distance
/// to the stop on the HUD before and after.
std::pair<int, int> DriveWithFingers(bool steer) {
  std::string touches = "dump\npointer down 1180 610 0\nseconds 1\n";
  touches += steer ? "pointer down 245 625 1\nseconds 1\npointer up 1\n" : "seconds 1\n";
  touches += "seconds 1\ndump\npointer up 0\n";
  Trace trace = RunScripted("store SelectedMode 0\nstore SelectedLevelSelectedMode 0\nboot \"GamePlay 1\"\n" +
                                ReadFile(ScriptDir() / "board-from-driver-start.txt") + touches,
                            {});
  EXPECT_EQ(trace.exitCode, 0) << trace.Tail();
  EXPECT_TRUE(trace.Events("error").empty()) << trace.Tail();
  std::vector<Json> dumps = trace.Dumps();
  if (dumps.size() != 2) {
    ADD_FAILURE() << "two dumps expected\n" << trace.Tail();
    return {};
  }
  auto distance = [](const Json& dump) {
    return std::stoi(dump["components"]["UiObjectController"]["distRemaining"].get<std::string>());
  };
  return {distance(dumps[0]), distance(dumps[1])};
}

TEST(ScriptedTwoFingerRun, OneFingerHoldsGoWhileAnotherSteers) {
  auto [straightFrom, straightTo] = DriveWithFingers(false);
  auto [turnedFrom, turnedTo] = DriveWithFingers(true);
  EXPECT_EQ(straightFrom, turnedFrom);
  EXPECT_LT(straightTo, straightFrom - 5) << "Go held: the bus closes on the stop";
  EXPECT_LT(turnedTo, turnedFrom - 5) << "Go held while the other finger steered, and after it let go";
  EXPECT_NE(turnedTo, straightTo) << "the second finger steered the bus off the straight line";
}

}  // namespace
}  // namespace e2e
