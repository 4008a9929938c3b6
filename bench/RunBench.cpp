// Recorded runs on the shipped levels, each played from the menu by the built-in player:
// - what recording costs a frame (the recorder's own work at the frame's start and end), and
//   the heap allocations it makes in the frames between a level's first and its end screen;
// - how large the inputs and the whole run file of a level are, scaled to five minutes of play,
//   for the built-in player and for its keyboard-like mode (`--human`);
// - how long the run viewer's longest seek takes: from the end of a run back to its last frame
//   but one, which builds a fresh game and re-simulates every frame of the run headless, on the
//   level where that is slowest;
// - how long checking a kept run of an earlier build takes (played through to its end headless,
//   as a level with such a best starts), on the slowest level and for all twenty together.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "AllocationCounter.h"
#include "Latency.h"
#include "content/assembly/SceneRegistration.h"
#include "platform/store/PlayerPrefs.h"
#include "runner/Autoplay.h"
#include "runner/GameSession.h"
#include "runner/RunCheck.h"
#include "runner/RunRecorder.h"
#include "runner/RunReplay.h"
#include "runner/RunVersion.h"
#include "runner/RunViewer.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Times the recorder's hooks and counts the allocations made inside them.
class TimedRecorder : public engine::FrameTap {
 public:
  TimedRecorder(engine::Engine& engine, bench::Latency& latency)
      : engine_(engine), recorder_(engine, runner::RunVersion(content::DefaultDataDir()), 1), latency_(latency) {
    engine.SetFrameTap(this);
    recorder_.SetFinishedListener([this](const runner::RunRecord& run) { run_ = run; });
  }
  ~TimedRecorder() override { engine_.SetFrameTap(nullptr); }

  void BeforeFrame(float realSeconds) override {
    const bool steady = recorder_.Recording();
    const size_t allocations = bench::AllocationCount();
    const auto started = Clock::now();
    recorder_.BeforeFrame(realSeconds);
    frameCost_ = Clock::now() - started;
    if (steady) steadyAllocations_ += bench::AllocationCount() - allocations;
  }
  void AfterFrame() override {
    const bool recording = recorder_.Recording();
    const size_t allocations = bench::AllocationCount();
    const auto started = Clock::now();
    recorder_.AfterFrame();
    frameCost_ += Clock::now() - started;
    if (!recording) return;
    // The frame that reaches the end screen writes the run out: that is no steady frame.
    if (recorder_.Recording()) {
      steadyAllocations_ += bench::AllocationCount() - allocations;
      ++steadyFrames_;
      latency_.Add(frameCost_);
    }
  }
  void OnSceneActivating(std::string_view name) override { recorder_.OnSceneActivating(name); }
  void OnPress(const engine::Component& button, engine::PressKind kind) override { recorder_.OnPress(button, kind); }

  const std::optional<runner::RunRecord>& Run() const { return run_; }
  long SteadyFrames() const { return steadyFrames_; }
  size_t SteadyAllocations() const { return steadyAllocations_; }

 private:
  engine::Engine& engine_;
  runner::RunRecorder recorder_;
  bench::Latency& latency_;
  Clock::duration frameCost_{};
  long steadyFrames_ = 0;
  size_t steadyAllocations_ = 0;
  std::optional<runner::RunRecord> run_;
};

runner::Options BenchOptions() {
  runner::Options options;
  options.memoryStore = true;
  options.dataDir = content::DefaultDataDir();
  return options;
}

/// The largest run file of the twenty levels played by the keyboard-like player, scaled to five
/// minutes of play.
double HumanFiveMinuteFileBytes() {
  double largest = 0;
  for (int mode = 0; mode < 2; ++mode) {
    for (int level = 0; level < 10; ++level) {
      runner::GameSession session(BenchOptions(), nullptr);
      session.GetEngine().Prefs().SetIntQuietly(mode == 0 ? "UnlockedLevel0" : "UnlockedLevel1", level + 1);
      runner::RunRecorder recorder(session.GetEngine(), runner::RunVersion(content::DefaultDataDir()), 1);
      std::optional<runner::RunRecord> run;
      recorder.SetFinishedListener([&](const runner::RunRecord& finished) { run = finished; });
      session.GetEngine().Tree().LoadSceneNow("MainMenu");
      runner::PlayLevel(session, {mode, level, 0}, 1.0f / 60, nullptr, true);
      if (run && run->end.playSeconds > 0)
        largest = std::max(largest, static_cast<double>(runner::EncodeRun(*run).size()) * 300 / run->end.playSeconds);
    }
  }
  return largest;
}

void BM_RecordedRuns(benchmark::State& state) {
  for (auto _ : state) {
    bench::Latency latency(20 * 60 * 60 * 5);
    long steadyFrames = 0;
    size_t steadyAllocations = 0;
    double largestFiveMinuteBytes = 0, largestFiveMinuteFileBytes = 0, largestBytes = 0, slowestSeekMs = 0;
    double slowestCheckMs = 0, allChecksMs = 0;
    int replayed = 0, checked = 0;
    // A game of another version than the runs': each check plays its run through.
    const uint64_t anotherVersion = ~runner::RunVersion(content::DefaultDataDir());
    for (int mode = 0; mode < 2; ++mode) {
      for (int level = 0; level < 10; ++level) {
        runner::GameSession session(BenchOptions(), nullptr);
        session.GetEngine().Prefs().SetIntQuietly(mode == 0 ? "UnlockedLevel0" : "UnlockedLevel1", level + 1);
        TimedRecorder recorder(session.GetEngine(), latency);
        session.GetEngine().Tree().LoadSceneNow("MainMenu");
        runner::PlayLevel(session, {mode, level, 0}, 1.0f / 60, nullptr);
        steadyFrames += recorder.SteadyFrames();
        steadyAllocations += recorder.SteadyAllocations();
        if (!recorder.Run()) continue;
        const runner::RunRecord& run = *recorder.Run();
        const auto bytes = static_cast<double>(run.inputs.size());
        largestBytes = std::max(largestBytes, bytes);
        if (run.end.playSeconds > 0) {
          largestFiveMinuteBytes = std::max(largestFiveMinuteBytes, bytes * 300 / run.end.playSeconds);
          const auto fileBytes = static_cast<double>(runner::EncodeRun(run).size());
          largestFiveMinuteFileBytes = std::max(largestFiveMinuteFileBytes, fileBytes * 300 / run.end.playSeconds);
        }
        runner::RunViewer viewer(run, BenchOptions());
        viewer.SeekTo(viewer.Frames());
        replayed += viewer.Refusal().empty() && runner::CompareEnds(run.end, viewer.Reached()).empty();
        // Back from the end: a fresh game built and every frame of the run but one simulated again.
        const auto started = Clock::now();
        viewer.SeekTo(viewer.Frames() - 1);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        slowestSeekMs = std::max(slowestSeekMs, ms);

        const auto checkStarted = Clock::now();
        checked += runner::CheckRun(run, anotherVersion, BenchOptions()).plays;
        const double checkMs = std::chrono::duration<double, std::milli>(Clock::now() - checkStarted).count();
        slowestCheckMs = std::max(slowestCheckMs, checkMs);
        allChecksMs += checkMs;
      }
    }
    state.counters["median_ns"] = latency.MedianUs() * 1e3;
    state.counters["p99_ns"] = latency.P99Us() * 1e3;
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["steady_allocs_per_frame"] =
        steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
    state.counters["largest_inputs_kb"] = largestBytes / 1024;
    state.counters["five_minutes_kb"] = largestFiveMinuteBytes / 1024;
    state.counters["five_minutes_file_kb"] = largestFiveMinuteFileBytes / 1024;
    state.counters["five_minutes_human_file_kb"] = HumanFiveMinuteFileBytes() / 1024;
    state.counters["slowest_seek_ms"] = slowestSeekMs;
    state.counters["replayed_to_their_end"] = replayed;
    state.counters["slowest_check_ms"] = slowestCheckMs;
    state.counters["all_checks_ms"] = allChecksMs;
    state.counters["checked_to_play_the_same"] = checked;
  }
}
BENCHMARK(BM_RecordedRuns)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
