// Recorded runs played again: a run of the built-in player on every level replays in an
// engine of its own to the same end (outcome, play time, coins and the final state dump byte
// for byte); a run of another version is refused before it plays; a replay that ends otherwise
// names what differs.

#include <gtest/gtest.h>

#include <optional>

#include "platform/store/PlayerPrefs.h"
#include "platform/vehicle/VehicleController.h"
#include "runner/Autoplay.h"
#include "runner/GameSession.h"
#include "runner/Ghost.h"
#include "runner/RunRecorder.h"
#include "runner/RunReplay.h"
#include "runner/RunVersion.h"
#include "runner/StateDump.h"

namespace runner {
namespace {

Options ReplayOptions() {
  Options options;
  options.memoryStore = true;
  options.dataDir = BUS_GAME_DATA_DIR;
  return options;
}

struct Recorded {
  std::optional<RunRecord> run;
  std::string finalDump;
};

/// The built-in player's run of one level, played from the menu on a profile with it open.
Recorded RecordLevel(int mode, int level) {
  GameSession session(ReplayOptions(), nullptr);
  session.GetEngine().Prefs().SetIntQuietly(mode == 0 ? "UnlockedLevel0" : "UnlockedLevel1", level + 1);
  RunRecorder recorder(session.GetEngine(), 77, 1);
  Recorded recorded;
  recorder.SetFinishedListener([&](const RunRecord& run) {
    recorded.run = run;
    recorded.finalDump = DumpState(session.GetEngine()).dump();
  });
  session.GetEngine().Tree().LoadSceneNow("MainMenu");
  PlayLevel(session, {mode, level, 0}, 1.0f / 60, nullptr);
  return recorded;
}

/// The run as this build would have stamped it, so that the version check lets it in.
RunRecord Stamped(RunRecord run) {
  run.start.version = RunVersion(BUS_GAME_DATA_DIR);
  return run;
}

class EveryLevelRecordedByTheBuiltInPlayer : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevelRecordedByTheBuiltInPlayer, ReplaysToTheSameEnd) {
  const int mode = GetParam() / 10, level = GetParam() % 10;
  Recorded recorded = RecordLevel(mode, level);
  ASSERT_TRUE(recorded.run) << "no run reached its end screen";
  EXPECT_EQ(recorded.run->end.outcome, RunOutcome::Completed);
  EXPECT_EQ(recorded.run->start.mode, mode);
  EXPECT_EQ(recorded.run->start.level, level);

  RunReplay replay(Stamped(*recorded.run), ReplayOptions(), nullptr);
  replay.PlayToEnd();
  ASSERT_EQ(replay.Refusal(), "");
  EXPECT_EQ(CompareEnds(recorded.run->end, replay.Reached()), std::vector<std::string>{});
  EXPECT_EQ(DumpState(replay.Session().GetEngine()).dump(), recorded.finalDump);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelRecordedByTheBuiltInPlayer, ::testing::Range(0, 20),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string label = LevelLabel(info.param / 10, info.param % 10);
                           for (char& c : label)
                             if (c == ' ') c = '_';
                           return label;
                         });

class RecordedRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { recorded_ = new Recorded(RecordLevel(0, 1)); }
  static void TearDownTestSuite() {
    delete recorded_;
    recorded_ = nullptr;
  }
  static RunRecord Copy() { return Stamped(*recorded_->run); }
  static Recorded* recorded_;
};
Recorded* RecordedRun::recorded_ = nullptr;

TEST_F(RecordedRun, OfAnotherVersionIsRefusedBeforeItPlays) {
  RunRecord run = Copy();
  run.start.version ^= 1;
  RunReplay replay(run, ReplayOptions(), nullptr);
  EXPECT_FALSE(replay.Step());
  EXPECT_EQ(replay.Refusal(), "this run was made by another version of the game (the run's " +
                                  VersionText(run.start.version) + ", this game's " +
                                  VersionText(RunVersion(BUS_GAME_DATA_DIR)) + ")");
}

TEST_F(RecordedRun, ThatEndsOtherwiseNamesWhatDiffers) {
  struct Case {
    const char* name;
    void (*change)(RunRecord&);
    std::string difference;
  };
  const Case cases[] = {
      {"coins", [](RunRecord& r) { r.end.coins += 5; }, "coins: recorded +"},
      {"outcome", [](RunRecord& r) { r.end.outcome = RunOutcome::Failed; },
       "outcome: recorded failed, replayed completed"},
      // Without the player's hands after the first minute the bus never reaches its last stop.
      {"inputs cut", [](RunRecord& r) { r.inputs.resize(r.inputs.size() / 4); },
       "outcome: recorded completed, replayed unfinished"},
  };
  for (const Case& c : cases) {
    RunRecord run = Copy();
    c.change(run);
    RunReplay replay(run, ReplayOptions(), nullptr);
    replay.PlayToEnd();
    std::vector<std::string> differences = CompareEnds(run.end, replay.Reached());
    ASSERT_FALSE(differences.empty()) << c.name;
    EXPECT_EQ(differences.front().rfind(c.difference, 0), 0u) << c.name << ": " << differences.front();
  }
}

// A ghost whose run was driven under another steering scheme must not switch the player's as
// its level starts or as it drives: each engine keeps its own.
TEST_F(RecordedRun, AsAGhostLeavesThePlayersSteeringSchemeAlone) {
  RunRecord run = Copy();
  const std::string key(engine::VehicleController::kSchemeKey);
  std::erase_if(run.start.store, [&](const auto& entry) { return entry.first == key; });
  run.start.store.emplace_back(key, static_cast<int32_t>(engine::ControlScheme::SteeringWheel));
  engine::Engine player;
  player.GetInput().SetScheme(engine::ControlScheme::Joystick);
  Ghost ghost(run, ReplayOptions());
  ASSERT_EQ(ghost.Refusal(), "");
  for (int frame = 1; frame <= 600; ++frame) ghost.CatchUp(frame / 60.0);
  EXPECT_EQ(player.GetInput().Scheme(), engine::ControlScheme::Joystick);
  EXPECT_NE(ghost.Bus(), nullptr);
}

}  // namespace
}  // namespace runner
