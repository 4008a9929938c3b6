// Stored values may be anything a file can hold: the game is played from the menu into a
// level and to its completion with each key it reads at the ends of the 32-bit range, under
// the sanitizers. Nothing may overflow, and the balance never wraps.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "runner/GameSession.h"
#include "runner/ScriptRunner.h"

namespace runner {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class ExtremeStoredValue : public ::testing::TestWithParam<const char*> {};

TEST_P(ExtremeStoredValue, IsPlayedThroughWithoutOverflow) {
  const std::string key = GetParam();
  for (int32_t value : {kMin, -1, kMax - 1, kMax}) {
    SCOPED_TRACE(key + " = " + std::to_string(value));
    Options options;
    options.memoryStore = true;
    options.dataDir = BUS_GAME_DATA_DIR;
    GameSession session(options, nullptr);
    ASSERT_TRUE(session.SetupError().empty()) << session.SetupError();
    std::vector<int64_t> coins;
    int dumps = 0;
    session.Trace().AddListener([&](const Json& event) {
      if (event["event"] == "store" && event["key"] == "Coins") coins.push_back(event["value"].get<int64_t>());
      dumps += event["event"] == "state";
    });
    FixedClockHost host(session.GetEngine(), 60);
    ScriptRunner runner(session.GetEngine(), session.Trace(), host);
    const std::string store = "store " + key + " " + std::to_string(value) + "\n";
    runner.Run(ParseScript(store + "boot MainMenu\nseconds 2\nautopilot on\nseconds 50\ndump\n"));
    // Wherever the built-in player got to, the level (if one runs) ends as completed.
    runner.Run(ParseScript("call LevelControlling.LevelCompleted\nframes 5\ndump\n"));
    EXPECT_GE(dumps, 1);
    int64_t balance = key == "Coins" ? value : 0;
    for (int64_t written : coins) {
      EXPECT_LE(std::abs(written - balance), 1000000) << "the balance jumped from " << balance << " to " << written;
      balance = written;
    }
    if (key == "Coins" && value >= kMax - 1) {
      ASSERT_FALSE(coins.empty()) << "the run paid a reward";
      EXPECT_EQ(coins.back(), kMax) << "rewards saturate";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ExtremeStoredValue,
                         ::testing::Values("Coins", "SelectedMode", "SelectedLevelSelectedMode", "UnlockedLevel0",
                                           "UnlockedLevel1", "SelectedVehicle", "Music", "Sound", "rateus",
                                           "UnlockSingleVehicle0", "UnlockSingleVehicle1", "UnlockSingleVehicle5"));

}  // namespace
}  // namespace runner
