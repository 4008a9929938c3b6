// Whole levels played through the built game: on foot to the bus, every stop of the route,
// the passengers in and out, and the completed screen with its coins and the unlocked level.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e/ScriptedRun.h"

namespace e2e {
namespace {

/// The end-screen time text for `seconds` of play: minutes, a colon, two-digit seconds.
std::string TimeText(double seconds) {
  const int whole = static_cast<int>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

/// Every coin write before the completion is a pickup (+20 box, +10 checkpoint); the completion
/// adds 500. Returns the balance before the completion.
int CheckCoinWrites(const Trace& trace, int reward) {
  std::vector<int> coins = trace.Writes("Coins");
  EXPECT_GE(coins.size(), 2u) << "pickups and the completion reward";
  if (coins.empty()) return 0;
  int previous = 0;
  for (size_t i = 0; i + 1 < coins.size(); ++i) {
    const int step = coins[i] - previous;
    EXPECT_TRUE(step == 20 || step == 10) << "pickup " << i << " paid " << step;
    previous = coins[i];
  }
  EXPECT_EQ(coins.back() - previous, reward);
  return previous;
}

struct StopPlanRun {
  const char* name;
  const char* setUp;
  const char* route;
  std::vector<std::string> logs;  ///< in order, "ParkProperly" left out
  const char* unlockKey;
  int unlockedAfter;
  int stops;
  std::vector<int> seatedAfterStop;  ///< seat count after each pick-up stop's hand-back
  bool boardOnFoot = true;           ///< walk to the door first, or drive the placed first stop at once
};

class ScriptedStopPlanRun : public ::testing::TestWithParam<StopPlanRun> {};

TEST_P(ScriptedStopPlanRun, DrivesEveryStopToTheCompletedScreen) {
  const StopPlanRun& run = GetParam();
  std::vector<std::string> scripts{run.route};
  if (run.boardOnFoot) scripts.insert(scripts.begin(), "board-from-driver-start.txt");
  Trace trace = RunScripted(run.setUp, scripts);
  ASSERT_EQ(trace.exitCode, 0) << trace.Tail();
  EXPECT_TRUE(trace.Events("error").empty()) << trace.Tail();
  EXPECT_EQ(trace.Logs("ParkProperly"), run.logs);

  // One dump after each pick-up stop's hand-back, one on the completed screen.
  std::vector<Json> dumps = trace.Dumps();
  ASSERT_EQ(dumps.size(), run.seatedAfterStop.size() + 1);
  for (size_t stop = 0; stop < run.seatedAfterStop.size(); ++stop) {
    SCOPED_TRACE("after stop " + std::to_string(stop));
    const Json& components = dumps[stop]["components"];
    EXPECT_EQ(components["PlayerHandler"]["parkingNumber"], stop + 1);
    EXPECT_EQ(components["LevelControlling"]["passengerNo"], run.seatedAfterStop[stop]);
    EXPECT_EQ(components["LevelControlling"]["parkingPointObject"], true) << "the next bay is placed";
    const Json& arrows = components["LevelWiseControllingCity"]["arrowsPickPointWise"];
    EXPECT_EQ(arrows[stop], false) << "the finished stop's arrow is off";
    EXPECT_EQ(arrows[stop + 1], true) << "the next stop's arrow is on";
    EXPECT_EQ(components["UiObjectController"]["gamePlayControlsPanel"], true);
  }

  const Json& end = dumps.back();
  const Json& components = end["components"];
  EXPECT_EQ(end["time_scale"], 0.0001);
  EXPECT_EQ(components["PlayerHandler"]["parkingNumber"], run.stops);
  EXPECT_EQ(components["PlayerHandler"]["levelComplete"], true);
  EXPECT_EQ(components["LevelControlling"]["passengerNo"], 3);
  for (const Json& walker : components["PassengerController"]) EXPECT_EQ(walker["exitedPerson"], true);
  EXPECT_EQ(components["PassengerController"].size(), 3u) << "the three passengers walked out";

  const Json& hud = components["UiObjectController"];
  EXPECT_EQ(hud["levelCompletePanel"], true);
  EXPECT_EQ(hud["gamePlayControlsPanel"], false);
  const int beforeReward = CheckCoinWrites(trace, 500);
  EXPECT_GT(beforeReward, 0) << "the route passes coin boxes and checkpoints";
  EXPECT_EQ(hud["lcCoinsEarnedTxt"], std::to_string(beforeReward + 500));
  EXPECT_EQ(end["store"]["Coins"], beforeReward + 500);
  EXPECT_EQ(hud["lcTimeTxt"], TimeText(components["LevelControlling"]["total_time_play"]));

  EXPECT_EQ(trace.Writes(run.unlockKey), std::vector<int>{run.unlockedAfter});
  EXPECT_EQ(trace.Plays("levelCompleteSound"), 1);
  int interstitials = 0;
  for (const Json& ad : trace.Events("ad")) interstitials += ad["kind"] == "interstitial" && ad["network"] == "admob";
  EXPECT_EQ(interstitials, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ScriptedStopPlanRun,
    ::testing::Values(
        // Two stops: riders 0 and 1 at the first, rider 2 at the second, drop-off at the third.
        // With two levels open, finishing level 1 (the highest) opens a third.
        StopPlanRun{"CityLevel1TwoStops",
                    "store SelectedMode 0\nstore SelectedLevelSelectedMode 1\nstore UnlockedLevel0 2\n"
                    "boot \"GamePlay 1\"\n",
                    "drive-city-1.txt",
                    {"Parking :1", "PassengerNo :1", "PassengerNo :2", "Parking :2", "PassengerNo :3", "Parking :3"},
                    "UnlockedLevel0",
                    3,
                    3,
                    {2, 3}},
        // The same route with the first bay placed by hand and the bus driven straight away,
        // the driver never boarding: the stop cycle needs nothing of the walk.
        StopPlanRun{"CityLevel1FromThePlacedFirstStop",
                    "store SelectedMode 0\nstore SelectedLevelSelectedMode 1\nstore UnlockedLevel0 2\n"
                    "boot \"GamePlay 1\"\ncall LevelWiseControllingCity.SettingParkingPosition 0\n",
                    "drive-city-1.txt",
                    {"Parking :1", "PassengerNo :1", "PassengerNo :2", "Parking :2", "PassengerNo :3", "Parking :3"},
                    "UnlockedLevel0",
                    3,
                    3,
                    {2, 3},
                    false},
        // One stop: all three board at the first, drop-off at the second; the first level of
        // a fresh profile opens the second.
        StopPlanRun{"OffroadLevel0OneStop",
                    "store SelectedMode 1\nstore SelectedLevelSelectedMode 0\nboot \"GamePlay 1\"\n",
                    "drive-offroad-0.txt",
                    {"Parking :1", "Parking :2"},
                    "UnlockedLevel1",
                    2,
                    2,
                    {3}}),
    [](const ::testing::TestParamInfo<StopPlanRun>& info) { return std::string(info.param.name); });

// From the first frame: the stick walks the driver relative to the orbit camera's heading, the
// level is driven to its end, and Next starts the following level in a fresh scene.
TEST(ScriptedFirstFrameRun, WalksUnderTheOrbitCameraDrivesToTheEndAndGoesOnToTheNextLevel) {
  Trace trace = RunScripted(
      "store SelectedMode 0\nstore SelectedLevelSelectedMode 1\nstore UnlockedLevel0 2\nboot \"GamePlay 1\"\n",
      {"board-under-turned-camera.txt", "drive-city-1.txt", "next-level.txt"});
  ASSERT_EQ(trace.exitCode, 0) << trace.Tail();
  std::vector<Json> dumps = trace.Dumps();
  ASSERT_EQ(dumps.size(), 5u) << "on foot, two hand-backs, completed, next level";

  // Camera swung to yaw 90: the body turned with it and left on the stick walks north (+z).
  const Json& onFoot = dumps[0]["components"];
  EXPECT_NEAR(onFoot["MouseOrbitImproved"]["x"].get<double>(), 90, 0.01);
  const Json& walking = onFoot["LeftJoystickPlayerController"];
  EXPECT_NEAR(walking["tempRotation"].get<double>(), 90, 0.1);
  EXPECT_NEAR(walking["leftJoystickInput"][0].get<double>(), 0, 0.01);
  EXPECT_NEAR(walking["leftJoystickInput"][2].get<double>(), walking["moveSpeed"].get<double>(), 0.01);

  EXPECT_EQ(trace.Switches("Driver"), std::vector<bool>{false}) << "boarded once";
  EXPECT_EQ(trace.Switches("Bus 0/DriverSeated"), std::vector<bool>{true});
  EXPECT_EQ(trace.Logs("ParkProperly"), (std::vector<std::string>{"Parking :1", "PassengerNo :1", "PassengerNo :2",
                                                                  "Parking :2", "PassengerNo :3", "Parking :3"}));
  const Json& completed = dumps[3];
  EXPECT_EQ(completed["components"]["UiObjectController"]["levelCompletePanel"], true);

  // Next: level 2 stored, a new scene with level 2's layout, progress and coins kept.
  EXPECT_EQ(trace.Writes("SelectedLevelSelectedMode"), std::vector<int>{2});
  EXPECT_EQ(trace.Events("scene").size(), 2u);
  EXPECT_EQ(trace.Switches("CityMode/City Level 2"), std::vector<bool>{true});
  const Json& next = dumps[4];
  EXPECT_EQ(next["time_scale"], 1.0);
  EXPECT_EQ(next["volume"], 1.0);
  EXPECT_EQ(next["store"]["SelectedLevelSelectedMode"], 2);
  EXPECT_EQ(next["store"]["UnlockedLevel0"], 3);
  EXPECT_EQ(next["store"]["Coins"], completed["store"]["Coins"]);
  const Json& level = next["components"];
  const Json& cityLevels = level["LevelControlling"]["levelsContainerCity"];
  for (size_t i = 0; i < cityLevels.size(); ++i) EXPECT_EQ(cityLevels[i], i == 2) << "city level " << i;
  EXPECT_EQ(level["LevelControlling"]["passengerNo"], 0);
  EXPECT_EQ(level["PlayerHandler"]["levelNo"], 2);
  EXPECT_EQ(level["PlayerHandler"]["parkingNumber"], 0);
  EXPECT_EQ(level["UiObjectController"]["levelCompletePanel"], false);
  EXPECT_EQ(level["UiObjectController"]["leftJoyStickPanel"], true) << "on foot again";
}

}  // namespace
}  // namespace e2e
