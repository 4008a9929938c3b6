// The runs kept beside the profile: each level's best completed run and its last run, files
// written whole, and a damaged file moved aside rather than read or overwritten; a best of an
// earlier version raced again once it is found to play the same, else set aside with its time
// kept.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "runner/RunKeeper.h"
#include "runner/StorageShelf.h"
#include "support/FakeTextStorage.h"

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

/// The version of the game in these tests, and the one before it.
constexpr uint64_t kThisVersion = 0x600d;
constexpr uint64_t kEarlierVersion = 0x01d;

std::vector<uint8_t> FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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

  void KeepsTheQuickestAndTheLast(RunKeeper& keeper);

  fs::path folder_;
};

TEST_F(RunKeeperTest, KeepsTheQuickestCompletedRunAndTheLastOne) {
  engine::testing::FakeTextStorage storage;
  for (bool inBrowser : {false, true}) {
    SCOPED_TRACE(inBrowser ? "in the browser's storage" : "in a folder");
    RunKeeper keeper = inBrowser ? RunKeeper(std::make_unique<StorageShelf>(storage)) : RunKeeper(folder_);
    KeepsTheQuickestAndTheLast(keeper);
  }
  // Another level has runs of its own; no temporary file is left behind.
  for (const auto& entry : fs::directory_iterator(folder_)) EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  EXPECT_EQ(storage.values.size(), 2u);
}

void RunKeeperTest::KeepsTheQuickestAndTheLast(RunKeeper& keeper) {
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
  std::vector<std::string> messages;
  EXPECT_FALSE(keeper.Best(1, 2, messages));
}

TEST_F(RunKeeperTest, SetsADamagedFileAsideAndKeepsTheNewRun) {
  RunKeeper keeper(folder_);
  fs::create_directories(folder_);
  const fs::path best = folder_ / RunKeeper::BestName(0, 2);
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

// A best of an earlier version: checked once (here by a stand-in for the replay), then raced
// and kept stamped with this version; or, playing otherwise, set aside with its time kept.
TEST_F(RunKeeperTest, RacesABestOfAnEarlierVersionOnlyOnceItIsFoundToPlayTheSame) {
  struct Case {
    const char* what;
    uint64_t version;  ///< of the kept best
    bool plays;        ///< what the check finds
    bool raced;
    int checks;  ///< over two starts of the game
    std::optional<uint64_t> versionOnDiskAfter;
  };
  const Case cases[] = {
      {"of this version", kThisVersion, true, true, 0, kThisVersion},
      {"of an earlier one that plays the same", kEarlierVersion, true, true, 1, kThisVersion},
      {"of an earlier one that plays otherwise", kEarlierVersion, false, false, 1, std::nullopt},
  };
  const fs::path best = folder_ / RunKeeper::BestName(0, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_);
    RunRecord run = KeptRun(RunOutcome::Completed, 95.25f);
    run.start.version = c.version;
    RunKeeper(folder_).Keep(run);
    int checks = 0;
    const RunChecker check = [&](const RunRecord&) {
      ++checks;
      return RunCheck{
          .plays = c.plays, .replayed = true, .otherwise = c.plays ? "" : "coins: recorded +10, replayed +0"};
    };
    for (int start = 0; start < 2; ++start) {
      RunKeeper keeper(folder_);
      std::vector<std::string> messages;
      std::optional<RunRecord> raced = keeper.Raceable(0, 2, kThisVersion, check, messages);
      EXPECT_EQ(raced.has_value(), c.raced) << "start " << start;
      if (raced) {
        EXPECT_EQ(raced->start.version, kThisVersion);
      }
      EXPECT_EQ(keeper.BestTime(0, 2, messages), 95.25f) << "the best time is kept, start " << start;
      if (c.plays || start == 1) {
        EXPECT_EQ(messages, std::vector<std::string>{}) << "start " << start;
      }
    }
    EXPECT_EQ(checks, c.checks);
    std::vector<std::string> messages;
    std::optional<RunRecord> onDisk = RunKeeper(folder_).Best(0, 2, messages);
    EXPECT_EQ(onDisk ? std::optional(onDisk->start.version) : std::nullopt, c.versionOnDiskAfter);
    if (!c.plays) {
      // The run itself is kept aside whole, under a name that says why.
      RunRecord earlier = KeptRun(RunOutcome::Completed, 95.25f);
      earlier.start.version = kEarlierVersion;
      EXPECT_EQ(FileBytes(fs::path(best) += ".plays-otherwise-1"), EncodeRun(earlier));
      // A slower run is no new best; a quicker one is, and races from then on.
      EXPECT_FALSE(RunKeeper(folder_).Keep(KeptRun(RunOutcome::Completed, 99)).newBest);
      RunKeeper::Kept quicker = RunKeeper(folder_).Keep(KeptRun(RunOutcome::Completed, 90));
      EXPECT_TRUE(quicker.newBest);
      EXPECT_EQ(quicker.previousBest, 95.25f);
      EXPECT_EQ(RunKeeper(folder_).BestTime(0, 2, messages), 90);
    }
  }
}

TEST_F(RunKeeperTest, SaysWhyABestIsNotRacedAndKeepsTheOldFileWhereAWriteFails) {
  const fs::path best = folder_ / RunKeeper::BestName(0, 2);
  RunRecord earlier = KeptRun(RunOutcome::Completed, 155.5f);
  earlier.start.version = kEarlierVersion;
  const RunChecker playsOtherwise = [](const RunRecord&) {
    return RunCheck{.plays = false, .replayed = true, .otherwise = "outcome: recorded completed, replayed failed"};
  };
  const RunChecker playsTheSame = [](const RunRecord&) {
    return RunCheck{.plays = true, .replayed = true, .otherwise = {}};
  };

  RunKeeper(folder_).Keep(earlier);
  std::vector<std::string> messages;
  EXPECT_FALSE(RunKeeper(folder_).Raceable(0, 2, kThisVersion, playsOtherwise, messages));
  EXPECT_EQ(messages, std::vector<std::string>{
                          "the best run " + best.string() +
                          " (2:35.50) was made by another version of the game and plays otherwise on this one "
                          "(outcome: recorded completed, replayed failed): its ghost is not raced, and 2:35.50 "
                          "stays the best time; the run is set aside as " +
                          best.string() + ".plays-otherwise-1"});

  // Re-stamping a run that plays the same: a write that fails leaves the old file as it was
  // (here a folder is in the way of the temporary file), and the run is still raced this time.
  fs::remove_all(folder_);
  RunKeeper(folder_).Keep(earlier);
  const std::vector<uint8_t> before = FileBytes(best);
  fs::create_directories(fs::path(best) += ".tmp");
  messages.clear();
  std::optional<RunRecord> raced = RunKeeper(folder_).Raceable(0, 2, kThisVersion, playsTheSame, messages);
  ASSERT_TRUE(raced);
  EXPECT_EQ(raced->start.version, kThisVersion);
  EXPECT_EQ(messages, std::vector<std::string>{"the run " + best.string() + " cannot be written"});
  EXPECT_EQ(FileBytes(best), before);

  // The same in the browser's storage when it is full; and a best that plays otherwise is then
  // left where it is, since its time could not be kept beside it.
  engine::testing::FakeTextStorage storage;
  RunKeeper(std::make_unique<StorageShelf>(storage)).Keep(earlier);
  const auto stored = storage.values;
  storage.full = true;
  for (const RunChecker& check : {playsTheSame, playsOtherwise}) {
    messages.clear();
    RunKeeper(std::make_unique<StorageShelf>(storage)).Raceable(0, 2, kThisVersion, check, messages);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(storage.values, stored);
  }
  EXPECT_NE(messages[0].find("its time cannot be written, so the run stays where it is"), std::string::npos)
      << messages[0];

  // A damaged best is set aside as damaged, never checked.
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  std::ofstream(best) << "half a run";
  messages.clear();
  EXPECT_FALSE(RunKeeper(folder_).Raceable(0, 2, kThisVersion, playsTheSame, messages));
  EXPECT_EQ(messages,
            std::vector<std::string>{"the run " + best.string() + " is damaged (not a run file): set aside as " +
                                     best.string() + ".damaged-1"});
  // So is a kept best time that holds no time.
  std::ofstream(folder_ / RunKeeper::BestTimeName(0, 2)) << "fast";
  messages.clear();
  EXPECT_EQ(RunKeeper(folder_).BestTime(0, 2, messages), std::nullopt);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(fs::exists(folder_ / (RunKeeper::BestTimeName(0, 2) + ".damaged-1")));
}

TEST(StorageShelf, KeepsRunsAcrossAReloadAndSetsADamagedOneAside) {
  engine::testing::FakeTextStorage storage;
  const std::string best = "bus-game-runs/city-3.best.run";
  RunKeeper(std::make_unique<StorageShelf>(storage)).Keep(KeptRun(RunOutcome::Completed, 80));
  ASSERT_TRUE(storage.values.count(best));
  // A reload: a new keeper over the same storage finds the run.
  std::vector<std::string> messages;
  std::optional<RunRecord> found = RunKeeper(std::make_unique<StorageShelf>(storage)).Best(0, 2, messages);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->end.playSeconds, 80);

  struct Case {
    const char* what;
    std::string stored;
    std::string error;
  };
  const Case cases[] = {
      {"no base64", "half a run!", "it cannot be read"},
      {"base64 of no run", ToBase64({'n', 'o', 'p', 'e'}), "not a run file"},
  };
  for (const Case& c : cases) {
    storage.values = {{best, c.stored}, {best + ".damaged-1", "an older one"}};
    RunKeeper keeper(std::make_unique<StorageShelf>(storage));
    RunKeeper::Kept kept = keeper.Keep(KeptRun(RunOutcome::Completed, 90));
    EXPECT_EQ(kept.messages, std::vector<std::string>{"the run " + best + " is damaged (" + c.error +
                                                      "): set aside as " + best + ".damaged-2"})
        << c.what;
    EXPECT_EQ(storage.values[best + ".damaged-2"], c.stored) << c.what;
    EXPECT_TRUE(kept.newBest) << c.what;
  }
  // A tab playing without saving keeps nothing and has nothing to report.
  storage.saving = false;
  const auto before = storage.values;
  EXPECT_EQ(RunKeeper(std::make_unique<StorageShelf>(storage)).Keep(KeptRun(RunOutcome::Completed, 40)).messages,
            std::vector<std::string>{});
  EXPECT_EQ(storage.values, before);
  storage.saving = true;
  // A full storage keeps the best it has, and says so.
  storage.full = true;
  RunKeeper keeper(std::make_unique<StorageShelf>(storage));
  RunKeeper::Kept kept = keeper.Keep(KeptRun(RunOutcome::Completed, 50));
  EXPECT_FALSE(kept.newBest);
  EXPECT_EQ(kept.messages, (std::vector<std::string>{"the run bus-game-runs/city-3.last.run cannot be written",
                                                     "the run " + best + " cannot be written"}));
  EXPECT_EQ(keeper.Best(0, 2, messages)->end.playSeconds, 90);
}

TEST(StorageShelf, Base64ReadsBackAndRefusesWhatIsNone) {
  for (const std::vector<uint8_t>& bytes :
       std::vector<std::vector<uint8_t>>{{}, {0}, {0xff, 1}, {1, 2, 3}, {9, 8, 7, 6}})
    EXPECT_EQ(FromBase64(ToBase64(bytes)), bytes) << ToBase64(bytes);
  EXPECT_EQ(ToBase64({'b', 'u', 's'}), "YnVz");
  EXPECT_EQ(ToBase64({'b', 'u'}), "YnU=");
  for (const char* bad : {"YnV", "Yn=z", "====", "YnU*", "Y=U="}) EXPECT_FALSE(FromBase64(bad)) << bad;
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
