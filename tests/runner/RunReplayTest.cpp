// Recorded runs played again: a run of the built-in player on every level replays in an
// engine of its own to the same end (outcome, play time, coins and the final state dump byte
// for byte); a run of another version is refused before it plays, unless it is being checked
// (it counts when it plays here to its recorded end); a replay that ends otherwise names what
// differs. A kept best of an earlier build is checked as its level starts and kept stamped.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "RecordedRuns.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/vehicle/VehicleController.h"
#include "runner/Autoplay.h"
#include "runner/GameSession.h"
#include "runner/Ghost.h"
#include "runner/RunCheck.h"
#include "runner/RunKeeper.h"
#include "runner/RunKeeping.h"
#include "runner/RunRecorder.h"
#include "runner/RunReplay.h"
#include "runner/RunVersion.h"
#include "runner/StateDump.h"
#include "state/BestTimes.h"
#include "state/PlayerPrefsHandler.h"

namespace runner {
namespace {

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

TEST_F(RecordedRun, OfAnotherVersionCountsOnlyWhenItPlaysToItsRecordedEndHere) {
  constexpr uint64_t kThisGame = 0xfeed;
  struct Case {
    const char* what;
    void (*change)(RunRecord&);
    bool plays;
    bool replayed;
    std::string otherwise;  ///< how it begins
  };
  const Case cases[] = {
      {"of this version", [](RunRecord& r) { r.start.version = kThisGame; }, true, false, ""},
      {"of another that plays the same", [](RunRecord&) {}, true, true, ""},
      {"of another that ends otherwise", [](RunRecord& r) { r.end.coins += 5; }, false, true, "coins: recorded +"},
      {"of another whose inputs are cut", [](RunRecord& r) { r.inputs.resize(r.inputs.size() / 4); }, false, true,
       "the run's inputs are damaged at frame "},
  };
  for (const Case& c : cases) {
    RunRecord run = Copy();
    c.change(run);
    RunCheck check = CheckRun(run, kThisGame, ReplayOptions());
    EXPECT_EQ(check.plays, c.plays) << c.what;
    EXPECT_EQ(check.replayed, c.replayed) << c.what;
    EXPECT_EQ(check.otherwise.rfind(c.otherwise, 0), 0u) << c.what << ": " << check.otherwise;
  }
}

// As its level starts, a kept best of an earlier build is checked: one that plays the same is
// raced and kept stamped with this build's version, so the next start races it without a check;
// one that plays otherwise is never raced, its file set aside, its time still the level's best
// on the next start.
TEST_F(RecordedRun, KeptFromAnEarlierBuildIsCheckedAsItsLevelStarts) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    int32_t coinsOff;  ///< what the kept file claims beyond what the run earns
    bool raced;
  };
  const Case cases[] = {{"plays the same", 0, true}, {"plays otherwise", 5, false}};
  const fs::path folder = fs::temp_directory_path() / ("bus-kept-earlier-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    RunRecord earlier = Copy();
    earlier.start.version ^= 1;
    earlier.end.coins += c.coinsOff;
    RunKeeper(folder).Keep(earlier);
    for (int start = 0; start < 2; ++start) {
      GameSession session(ReplayOptions(), nullptr);
      int checks = 0, errors = 0;
      session.Trace().AddListener([&](const auto& event) {
        checks += event["event"] == "ghost" && event["action"] == "checked";
        errors += event["event"] == "log" && event["level"] == "error";
      });
      RunKeeping keeping(session, folder);
      EXPECT_EQ(game::BestTimes::Of(session.GetEngine()).Best(0, 1), earlier.end.playSeconds) << "start " << start;
      game::PlayerPrefsHandler prefs(session.GetEngine().Prefs());
      prefs.SetSelectedMode(0);
      prefs.SetSelectedLevel(1);
      session.GetEngine().Tree().LoadSceneNow(kLevelScene);
      for (int frame = 0; frame < 3; ++frame) session.GetEngine().Frame(1.0f / 60);
      EXPECT_EQ(keeping.GhostBus() != nullptr, c.raced) << "start " << start;
      EXPECT_EQ(checks, start == 0 ? 1 : 0) << "start " << start;
      // The player is told once, as the best is set aside.
      EXPECT_EQ(errors, !c.raced && start == 0 ? 1 : 0) << "start " << start;
    }
    std::vector<std::string> messages;
    std::optional<RunRecord> kept = RunKeeper(folder).Best(0, 1, messages);
    EXPECT_EQ(kept ? std::optional(kept->start.version) : std::nullopt,
              c.raced ? std::optional(RunVersion(BUS_GAME_DATA_DIR)) : std::nullopt);
    EXPECT_EQ(fs::exists(folder / (RunKeeper::BestName(0, 1) + ".plays-otherwise-1")), !c.raced);
  }
  fs::remove_all(folder);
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
