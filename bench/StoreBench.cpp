// How long a save write and a read take on the player's disk format.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Latency.h"
#include "platform/sqlite/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

/// Operations timed one by one; the rest only count towards the mean.
constexpr size_t kMaxSamples = 200000;

class TemporarySave {
 public:
  TemporarySave() {
    std::string pattern = (fs::temp_directory_path() / "bus-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    opened_ = engine::SqliteStore::Open(dir_ / "profile.sqlite");
  }
  ~TemporarySave() {
    opened_.store.reset();
    std::error_code error;
    fs::remove_all(dir_, error);
  }
  engine::IntStore& Store() { return *opened_.store; }
  /// The save as a fresh start of the game sees it; the caller closes the first one.
  std::unique_ptr<engine::IntStore> Reopen() {
    opened_.store.reset();
    return engine::SqliteStore::Open(dir_ / "profile.sqlite").store;
  }

 private:
  fs::path dir_;
  engine::SqliteStore::OpenResult opened_;
};

void BM_StoreWrite(benchmark::State& state) {
  TemporarySave save;
  int32_t coins = 0;
  bench::Latency latency(kMaxSamples);
  for (auto _ : state) {
    if (latency.Count() < kMaxSamples)
      latency.Time([&] { benchmark::DoNotOptimize(save.Store().Write("Coins", ++coins)); });
    else
      benchmark::DoNotOptimize(save.Store().Write("Coins", ++coins));
  }
  state.counters["median_us"] = latency.MedianUs();
  state.counters["p99_us"] = latency.P99Us();
}
BENCHMARK(BM_StoreWrite);

/// A save holding the keys a long career leaves: the levels, the settings, 64 vehicles.
std::vector<std::string> FillCareer(engine::IntStore& store) {
  std::vector<std::string> keys = {"Coins",          "SelectedMode",   "SelectedLevelSelectedMode",
                                   "UnlockedLevel0", "UnlockedLevel1", "SelectedVehicle",
                                   "Music",          "Sound",          "rateus"};
  for (int i = 0; i < 64; ++i) keys.push_back("UnlockSingleVehicle" + std::to_string(i));
  for (const std::string& key : keys) store.Write(key, 1);
  return keys;
}

// The first read of each key after the save is opened: the game's first frames read every
// key once.
void BM_StoreFirstRead(benchmark::State& state) {
  TemporarySave save;
  std::vector<std::string> keys = FillCareer(save.Store());
  std::unique_ptr<engine::IntStore> reopened;
  size_t next = keys.size();
  bench::Latency latency(kMaxSamples);
  for (auto _ : state) {
    if (next == keys.size()) {
      state.PauseTiming();
      reopened.reset();  // the lock goes with it, so the same copy may open the save again
      reopened = save.Reopen();
      next = 0;
      state.ResumeTiming();
    }
    const std::string& key = keys[next++];
    if (latency.Count() < kMaxSamples)
      latency.Time([&] { benchmark::DoNotOptimize(reopened->Read(key)); });
    else
      benchmark::DoNotOptimize(reopened->Read(key));
  }
  state.counters["median_us"] = latency.MedianUs();
  state.counters["p99_us"] = latency.P99Us();
}
BENCHMARK(BM_StoreFirstRead)->Iterations(20000);

// The same key read again and again, as the HUD does every time it shows the balance.
void BM_StoreRepeatedRead(benchmark::State& state) {
  TemporarySave save;
  FillCareer(save.Store());
  save.Store().Write("Coins", 2500);
  bench::Latency latency(kMaxSamples);
  for (auto _ : state) {
    if (latency.Count() < kMaxSamples)
      latency.Time([&] { benchmark::DoNotOptimize(save.Store().Read("Coins")); });
    else
      benchmark::DoNotOptimize(save.Store().Read("Coins"));
  }
  state.counters["median_us"] = latency.MedianUs();
  state.counters["p99_us"] = latency.P99Us();
}
BENCHMARK(BM_StoreRepeatedRead);

void BM_StoreOpen(benchmark::State& state) {
  TemporarySave save;
  for (auto _ : state) {
    TemporarySave again;
    benchmark::DoNotOptimize(again.Store().Read("Coins"));
  }
}
BENCHMARK(BM_StoreOpen);

}  // namespace
