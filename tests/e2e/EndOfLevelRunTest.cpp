// Level runs that end without reaching the last stop: the countdown running out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/ScriptedRun.h"

namespace e2e {
namespace {

int CountAds(const Trace& trace, std::string_view kind, std::string_view network) {
  int count = 0;
  for (const Json& ad : trace.Events("ad")) count += ad["kind"] == kind && ad.value("network", "") == network;
  return count;
}

// City level 1 allows 2:50 on the clock, which runs out after about 165 s of game time.
TEST(ScriptedTimeUpRun, StandingStillRunsOutTheClockOncePaysOneHundredAndUnlocksNothing) {
  Trace trace = RunScripted(
      "store SelectedMode 0\nstore SelectedLevelSelectedMode 1\nstore UnlockedLevel0 2\nboot \"GamePlay 1\"\n",
      {"wait-for-time-up.txt"});
  ASSERT_EQ(trace.exitCode, 0) << trace.Tail();
  std::vector<Json> dumps = trace.Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["components"]["TimeUPHandler"]["timetext"], "02 : 49");

  const std::vector<Json> panel = [&] {
    std::vector<Json> found;
    for (const Json& line : trace.Events("active"))
      if (line["path"] == "Canvas/timeUpPanel") found.push_back(line);
    return found;
  }();
  ASSERT_EQ(panel.size(), 1u) << "time-up is raised once";
  EXPECT_NEAR(panel[0]["time"].get<double>(), 165, 1);
  EXPECT_EQ(trace.Writes("Coins"), std::vector<int>{100});
  EXPECT_TRUE(trace.Writes("UnlockedLevel0").empty());
  EXPECT_EQ(trace.Plays("levelFailSound"), 1);
  EXPECT_EQ(trace.Plays("levelCompleteSound"), 0);
  EXPECT_EQ(CountAds(trace, "interstitial", "admob"), 1);

  const Json& end = dumps[1];
  EXPECT_EQ(end["time_scale"], 0.0001);
  EXPECT_EQ(end["store"]["Coins"], 100);
  const Json& hud = end["components"]["UiObjectController"];
  EXPECT_EQ(hud["timeUpPanel"], true);
  EXPECT_EQ(hud["levelCompletePanel"], false);
  EXPECT_EQ(hud["levelFailPanel"], false);
  EXPECT_EQ(hud["gamePlayControlsPanel"], false);
  EXPECT_EQ(hud["tuCoinsEarnedTxt"], "100");
  EXPECT_EQ(hud["tuTimeTxt"], "2:45");
  EXPECT_EQ(end["components"]["TimeUPHandler"]["timetext"], "00 : 00") << "past zero, the clock shows zero";
  EXPECT_EQ(end["components"]["TimeUPHandler"]["mins"], -1) << "and never fires again";
}

}  // namespace
}  // namespace e2e
