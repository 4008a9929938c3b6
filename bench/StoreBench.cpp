// How long a save write and a read take on the player's disk format.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "Latency.h"
#include "platform/store/SqliteStore.h"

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

void BM_StoreRead(benchmark::State& state) {
  TemporarySave save;
  for (int i = 0; i < 64; ++i) save.Store().Write("UnlockSingleVehicle" + std::to_string(i), 1);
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
BENCHMARK(BM_StoreRead);

void BM_StoreOpen(benchmark::State& state) {
  TemporarySave save;
  for (auto _ : state) {
    TemporarySave again;
    benchmark::DoNotOptimize(again.Store().Read("Coins"));
  }
}
BENCHMARK(BM_StoreOpen);

}  // namespace
