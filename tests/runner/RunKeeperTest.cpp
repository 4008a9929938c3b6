// The runs kept beside the profile: each level's best completed run and its last run, files
// written whole, and a damaged file moved aside rather than read or overwritten.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runner/RunKeeper.h"

namespace runner {
namespace {

namespace fs = std::filesystem;

RunRecord KeptRun(RunOutcome outcome, float playSeconds, int mode = 0, int level = 2) {
  RunRecord run;
  run.start.mode = mode;
  run.start.level = level;
  run.end.outcome = outcome;
  run.end.playSeconds = playSeconds;
  return run;
}

class RunKeeperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("bus-runs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::optional<float> BestSeconds(RunKeeper& keeper) {
    std::vector<std::string> messages;
    std::optional<RunRecord> best = keeper.Best(0, 2, messages);
    EXPECT_EQ(messages, std::vector<std::string>{});
    return best ? std::optional<float>(best->end.playSeconds) : std::nullopt;
  }

  fs::path folder_;
};

TEST_F(RunKeeperTest, KeepsTheQuickestCompletedRunAndTheLastOne) {
  RunKeeper keeper(folder_);
  struct Step {
    RunRecord run;
    bool newBest;
    std::optional<float> previousBest;
    std::optional<float> bestAfter;
  };
  const Step steps[] = {
      {KeptRun(RunOutcome::Failed, 30), false, std::nullopt, std::nullopt},  // a failed run is no best
      {KeptRun(RunOutcome::Completed, 100), true, std::nullopt, 100},
      {KeptRun(RunOutcome::Completed, 120), false, 100, 100},
      {KeptRun(RunOutcome::Completed, 100), false, 100, 100},  // a tie keeps the first
      {KeptRun(RunOutcome::TimeUp, 10), false, 100, 100},
      {KeptRun(RunOutcome::Completed, 95.5f), true, 100, 95.5f},
  };
  for (const Step& step : steps) {
    RunKeeper::Kept kept = keeper.Keep(step.run);
    EXPECT_EQ(kept.messages, std::vector<std::string>{});
    EXPECT_EQ(kept.newBest, step.newBest) << step.run.end.playSeconds;
    EXPECT_EQ(kept.previousBest, step.previousBest) << step.run.end.playSeconds;
    EXPECT_EQ(BestSeconds(keeper), step.bestAfter) << step.run.end.playSeconds;
    std::vector<std::string> messages;
    std::optional<RunRecord> last = keeper.Last(0, 2, messages);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->end.playSeconds, step.run.end.playSeconds);
  }
  // Another level has runs of its own; no temporary file is left behind.
  std::vector<std::string> messages;
  EXPECT_FALSE(keeper.Best(1, 2, messages));
  for (const auto& entry : fs::directory_iterator(folder_)) EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST_F(RunKeeperTest, SetsADamagedFileAsideAndKeepsTheNewRun) {
  RunKeeper keeper(folder_);
  fs::create_directories(folder_);
  const fs::path best = keeper.BestFile(0, 2);
  std::ofstream(best) << "half a run";
  std::ofstream(fs::path(best) += ".damaged-1") << "an older one";

  RunKeeper::Kept kept = keeper.Keep(KeptRun(RunOutcome::Completed, 80));
  ASSERT_EQ(kept.messages.size(), 1u);
  EXPECT_EQ(kept.messages[0],
            "the run " + best.string() + " is damaged (not a run file): set aside as " + best.string() + ".damaged-2");
  EXPECT_TRUE(kept.newBest);
  EXPECT_EQ(BestSeconds(keeper), 80);
  std::ifstream aside(fs::path(best) += ".damaged-2");
  std::string text((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "half a run");
}

TEST(LevelFileName, NamesEachLevelAsTheGridShowsIt) {
  EXPECT_EQ(LevelFileName(0, 0), "city-1");
  EXPECT_EQ(LevelFileName(1, 9), "offroad-10");
  for (int mode = 0; mode < 2; ++mode)
    for (int level = 0; level < 10; ++level)
      EXPECT_EQ(ParseLevelFileName(LevelFileName(mode, level)), (std::pair{mode, level}));
  for (const char* bad : {"", "city", "city-0", "city-11", "offroad-1x", "town-3", "city--1", "city-+2"})
    EXPECT_FALSE(ParseLevelFileName(bad)) << bad;
}

}  // namespace
}  // namespace runner
