// Hundreds of level runs over all twenty levels, each played by the built-in player with a
// seeded monkey taking the controls now and then. No run may crash or trip a sanitizer, every
// run must end on an end screen, a clean scene change or its frame cap, the game must report
// no content error, and the heap held with the menu up must not grow from run to run.
// Odd shards keep their progress in a real SQLite profile (with its syncer), even ones in
// memory. BUS_GAME_SOAK_RUNS sets the total number of runs (default 500), shared out over the
// shards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/assembly/SceneRegistration.h"
#include "platform/engine/Engine.h"
#include "platform/sqlite/SqliteStore.h"
#include "platform/store/MemoryStore.h"
#include "runner/Autopilot.h"
#include "soak/LiveMemory.h"
#include "soak/Monkey.h"
#include "state/PlayerPrefsHandler.h"

namespace soak {
namespace {

constexpr int kShards = 10;
constexpr float kFrameSeconds = 1.0f / 60;
/// Frames of a run with the monkey, drawn per run: long enough to get past the walk to the bus
/// and out on the road, short enough for the CI budget.
constexpr long kMonkeyFramesLeast = 10 * 60, kMonkeyFramesMost = 60 * 60;
/// Frames of a run by the built-in player alone: any level to its end screen.
constexpr long kPlayerFrameCap = 300 * 60;
/// Runs over which every level has been loaded once, so every buffer has reached its size.
constexpr int kWarmUpRuns = 20;
/// Heap growth allowed between the warmed-up menu and the last menu of a shard.
constexpr size_t kGrowthSlackBytes = 64 * 1024;

int TotalRuns() {
  const char* value = std::getenv("BUS_GAME_SOAK_RUNS");
  int runs = value ? std::atoi(value) : 0;
  return runs > 0 ? runs : 500;
}

/// Hears scene changes and the game's error reports.
struct Watcher : engine::Observer {
  int scenes = 0;
  std::vector<std::string> errors;
  void OnScene(std::string_view) override { ++scenes; }
  void OnError(std::string_view text) override {
    if (errors.size() < 10) errors.emplace_back(text);
  }
};

enum class RunEnd { EndScreen, SceneChange, Quit, FrameCap, Blocked };

const char* Name(RunEnd end) {
  constexpr const char* kNames[] = {"end screen", "scene change", "quit", "frame cap", "blocked"};
  return kNames[static_cast<int>(end)];
}

/// A profile on disk for the runs of a shard, removed afterwards.
class TemporaryProfile {
 public:
  TemporaryProfile() {
    std::string pattern = ::testing::TempDir() + "bus-soak-XXXXXX";
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~TemporaryProfile() {
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }
  std::filesystem::path File() const { return dir_ / "profile.sqlite"; }

 private:
  std::filesystem::path dir_;
};

/// One game kept across the runs of a shard, as a player's session would be. `profile`: the
/// save on disk, or none for a store in memory.
class SoakGame {
 public:
  explicit SoakGame(const TemporaryProfile* profile) {
    if (profile) {
      engine::SqliteStore::OpenResult opened = engine::SqliteStore::Open(profile->File());
      onDisk_ = opened.persistent;
      ownedStore_ = std::move(opened.store);
    } else {
      ownedStore_ = std::make_unique<engine::MemoryStore>();
    }
    store_ = ownedStore_.get();
    engine::EngineSettings settings;
    settings.seed = 1;
    settings.store = store_;
    settings.observer = &watcher_;
    engine_ = std::make_unique<engine::Engine>(settings);
    setupError_ = content::RegisterScenes(*engine_, content::DefaultDataDir()).value_or("");
    // Every level may be chosen, as after a long career.
    store_->Write("UnlockedLevel0", 10);
    store_->Write("UnlockedLevel1", 10);
  }
  bool OnDisk() const { return onDisk_; }
  engine::Engine& GetEngine() { return *engine_; }
  const Watcher& Seen() const { return watcher_; }
  const std::string& SetupError() const { return setupError_; }

  RunEnd Play(int mode, int level, uint32_t seed, float mischief) {
    using Keys = game::PlayerPrefsHandler;
    store_->Write(Keys::selectedMode, mode);
    store_->Write(Keys::SelectedLevelKey(), level);
    if (!engine_->Tree().LoadSceneNow("GamePlay 1")) return RunEnd::Blocked;
    const int scenes = watcher_.scenes;
    runner::Autopilot pilot(*engine_, {mode, level, -1});
    Monkey monkey(seed, mischief);
    const long frameCap =
        mischief > 0
            ? kMonkeyFramesLeast + static_cast<long>(seed * 2654435761u % (kMonkeyFramesMost - kMonkeyFramesLeast))
            : kPlayerFrameCap;
    for (long frame = 0; frame < frameCap; ++frame) {
      if (!monkey.Browsing()) pilot.Tick();
      monkey.Act(*engine_);
      engine_->Frame(kFrameSeconds);
      if (engine_->QuitRequested()) return RunEnd::Quit;
      if (watcher_.scenes != scenes) return RunEnd::SceneChange;
      if (pilot.Outcome() == runner::AutopilotOutcome::Blocked) return RunEnd::Blocked;
      if (pilot.Outcome() != runner::AutopilotOutcome::Playing) return RunEnd::EndScreen;
    }
    return RunEnd::FrameCap;
  }

  /// Back to the menu, and the heap held there.
  size_t MenuBytes() {
    engine_->Tree().LoadSceneNow("MainMenu");
    engine_->Frame(kFrameSeconds);
    return LiveHeapBytes();
  }

 private:
  Watcher watcher_;
  std::unique_ptr<engine::IntStore> ownedStore_;
  engine::IntStore* store_ = nullptr;
  bool onDisk_ = false;
  std::unique_ptr<engine::Engine> engine_;
  std::string setupError_;
};

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, LevelRunsEndCleanlyAndTheHeapStaysFlat) {
  const int shard = GetParam();
  const int runs = (TotalRuns() + kShards - 1) / kShards;
  const bool onDisk = shard % 2 == 1;
  TemporaryProfile profile;
  auto game = std::make_unique<SoakGame>(onDisk ? &profile : nullptr);
  ASSERT_EQ(game->SetupError(), "");
  ASSERT_EQ(game->OnDisk(), onDisk);
  std::vector<size_t> menuBytes;
  int ends[5] = {};
  for (int run = 0; run < runs; ++run) {
    const int index = shard * runs + run;
    // Runs cycle through the twenty levels, shifted by one every twenty runs so that the runs of
    // the built-in player alone (one in twenty, who must reach the end screen) visit them all too.
    const int choice = (index + index / 20) % 20;
    const int mode = choice % 2, level = choice / 2;
    const float mischief = index % 20 == 0 ? 0.0f : 0.001f * static_cast<float>(index % 20);
    SCOPED_TRACE("run " + std::to_string(index) + ": mode " + std::to_string(mode) + " level " + std::to_string(level));
    RunEnd end = game->Play(mode, level, static_cast<uint32_t>(index), mischief);
    ++ends[static_cast<int>(end)];
    ASSERT_NE(end, RunEnd::Blocked) << "the level could not be played";
    if (mischief == 0) {
      EXPECT_EQ(end, RunEnd::EndScreen) << "the built-in player alone ended on " << Name(end);
    }
    ASSERT_TRUE(game->Seen().errors.empty()) << game->Seen().errors.front();
    if (end == RunEnd::Quit) {
      // The player left the game; the next run is a fresh start (and a fresh memory baseline).
      // The old copy lets go of the profile before the new one opens it.
      game.reset();
      game = std::make_unique<SoakGame>(onDisk ? &profile : nullptr);
      ASSERT_EQ(game->OnDisk(), onDisk);
      menuBytes.clear();
      continue;
    }
    menuBytes.push_back(game->MenuBytes());
  }
  std::string summary;
  for (int end = 0; end < 5; ++end)
    summary += std::string(Name(static_cast<RunEnd>(end))) + " " + std::to_string(ends[end]) + "  ";
  RecordProperty("ends", summary);
  std::printf("shard %d (%s): %s\n", shard, onDisk ? "SQLite profile" : "memory store", summary.c_str());
  if (menuBytes.size() > static_cast<size_t>(kWarmUpRuns) + 5) {
    size_t warmed = *std::max_element(menuBytes.begin(), menuBytes.begin() + kWarmUpRuns);
    size_t last = *std::max_element(menuBytes.end() - 5, menuBytes.end());
    std::printf("shard %d: heap with the menu up %zu bytes after %d runs, %zu after %zu\n", shard, warmed, kWarmUpRuns,
                last, menuBytes.size());
    EXPECT_LE(last, warmed + kGrowthSlackBytes) << "the heap with the menu up grew from " << warmed << " to " << last
                                                << " bytes over " << menuBytes.size() << " runs";
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, Soak, ::testing::Range(0, kShards));

}  // namespace
}  // namespace soak
