// Whole-game figures on the shipped levels, played by the built-in driver:
// - the cost of one frame (logic plus physics) while the bus is driven, on the heaviest level
//   of each mode, and the heap allocations of those frames;
// - how much faster than real time the autopilot plays a whole level;
// - how long a scene takes from the load request to the end of its first frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "AllocationCounter.h"
#include "Latency.h"
#include "LevelSession.h"
#include "platform/physics/Physics.h"
#include "runner/Autopilot.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLevelsPerMode = 10;
/// Enough frames for any level the autopilot can finish in time (the longest allowance is minutes).
constexpr long kMaxFramesPerRun = 60L * 60 * 15;

/// Driving frames of one mode's levels: the per-frame timings and allocation counts.
struct DrivingSample {
  bench::Latency latency;
  long steadyFrames = 0;
  long steadyAllocations = 0;
  long eventFrames = 0;
  long eventAllocations = 0;
  explicit DrivingSample(size_t frames) : latency(frames) {}
};

/// What tells a steady driving frame from one where something happened: an outside event, a
/// trigger entered or left (a coin box, a bay, a stopping zone), a timed sequence begun or
/// ended, or the bus held at a stop while passengers walk their paths.
struct FrameActivity {
  long events = 0;
  size_t triggerContacts = 0;
  size_t sequences = 0;
  bool drivingOn = false;
  bool SameAs(const FrameActivity& other) const {
    return events == other.events && triggerContacts == other.triggerContacts && sequences == other.sequences;
  }
};

FrameActivity Activity(bench::LevelSession& session, const runner::Autopilot& pilot) {
  engine::Engine& engine = session.GetEngine();
  return {session.Events().Count(), engine.GetPhysics().TriggerContactCount(), engine.RunningSequenceCount(),
          pilot.Phase() == "driving"};
}

bool Driving(const runner::Autopilot& pilot, bool& boarded) {
  if (pilot.Phase() == "driving") boarded = true;
  return boarded && pilot.Outcome() == runner::AutopilotOutcome::Playing;
}

/// Plays `level` (again and again when it ends early) until `frames` driving frames are timed.
bool SampleDriving(int mode, int level, long frames, DrivingSample& sample, std::string& error) {
  bench::LevelSession session;
  if (!session.SetupError().empty()) return error = session.SetupError(), false;
  engine::Engine& engine = session.GetEngine();
  while (sample.steadyFrames + sample.eventFrames < frames) {
    if (!session.BootLevel(mode, level)) return error = "GamePlay 1 did not load", false;
    runner::Autopilot pilot(engine, {mode, level, 0});
    bool boarded = false;
    long runFrames = 0;
    long timedBefore = sample.steadyFrames + sample.eventFrames;
    for (; runFrames < kMaxFramesPerRun && sample.steadyFrames + sample.eventFrames < frames; ++runFrames) {
      pilot.Tick();
      if (!Driving(pilot, boarded)) {
        if (pilot.Outcome() != runner::AutopilotOutcome::Playing) break;
        engine.Frame(bench::LevelSession::kFrameSeconds);
        continue;
      }
      FrameActivity before = Activity(session, pilot);
      size_t allocationsBefore = bench::AllocationCount();
      bench::WatchAllocations();
      sample.latency.Time([&] { engine.Frame(bench::LevelSession::kFrameSeconds); });
      long allocations = static_cast<long>(bench::AllocationCount() - allocationsBefore);
      bool steady = before.drivingOn && Activity(session, pilot).SameAs(before);
      bench::StopWatchingAllocations(steady && allocations > 0);
      (steady ? sample.steadyFrames : sample.eventFrames) += 1;
      (steady ? sample.steadyAllocations : sample.eventAllocations) += allocations;
    }
    if (sample.steadyFrames + sample.eventFrames == timedBefore)
      return error = "the autopilot never drove level " + std::to_string(level), false;
  }
  return true;
}

void ReportDriving(benchmark::State& state, const DrivingSample& sample, int level) {
  state.counters["level"] = level;
  state.counters["median_us"] = sample.latency.MedianUs();
  state.counters["p99_us"] = sample.latency.P99Us();
  state.counters["max_us"] = sample.latency.QuantileUs(1.0);
  state.counters["frames"] = static_cast<double>(sample.latency.Count());
  state.counters["steady_frames"] = static_cast<double>(sample.steadyFrames);
  state.counters["steady_allocs_per_frame"] =
      sample.steadyFrames ? static_cast<double>(sample.steadyAllocations) / static_cast<double>(sample.steadyFrames)
                          : 0;
  state.counters["event_frames"] = static_cast<double>(sample.eventFrames);
  state.counters["event_allocs_per_frame"] =
      sample.eventFrames ? static_cast<double>(sample.eventAllocations) / static_cast<double>(sample.eventFrames) : 0;
}

// A short look at every level of the mode picks the heaviest (highest median frame); that one
// is then timed over 10,000 driving frames.
void BM_FrameDriving(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::string error;
    int heaviest = 0;
    double heaviestMedian = -1;
    for (int level = 0; level < kLevelsPerMode; ++level) {
      DrivingSample look(1000);
      if (!SampleDriving(mode, level, 1000, look, error)) return state.SkipWithError(error.c_str());
      if (look.latency.MedianUs() > heaviestMedian) heaviestMedian = look.latency.MedianUs(), heaviest = level;
    }
    DrivingSample sample(10000);
    if (!SampleDriving(mode, heaviest, 10000, sample, error)) return state.SkipWithError(error.c_str());
    ReportDriving(state, sample, heaviest);
  }
}
BENCHMARK(BM_FrameDriving)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

struct LevelPlay {
  runner::AutopilotOutcome outcome = runner::AutopilotOutcome::Playing;
  double gameSeconds = 0;
  double wallSeconds = 0;
  double frameSeconds = 0;  ///< the part of the wall time spent in the game's frames
};

LevelPlay PlayWholeLevel(int mode, int level) {
  bench::LevelSession session;
  engine::Engine& engine = session.GetEngine();
  LevelPlay play;
  Clock::time_point start = Clock::now();
  if (!session.SetupError().empty() || !session.BootLevel(mode, level)) return play;
  runner::Autopilot pilot(engine, {mode, level, 0});
  Clock::duration inFrames{};
  for (long frame = 0; frame < kMaxFramesPerRun && pilot.Outcome() == runner::AutopilotOutcome::Playing; ++frame) {
    pilot.Tick();
    Clock::time_point frameStart = Clock::now();
    engine.Frame(bench::LevelSession::kFrameSeconds);
    inFrames += Clock::now() - frameStart;
  }
  play.frameSeconds = std::chrono::duration<double>(inFrames).count();
  play.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  play.gameSeconds = engine.GameTime();
  play.outcome = pilot.Outcome();
  return play;
}

// Every level from the load to its end screen; the figure is the slowest level's ratio of
// game time to wall time on this one thread.
void BM_WholeLevel(benchmark::State& state) {
  for (auto _ : state) {
    double slowest = 1e300, slowestGameOnly = 1e300, totalGame = 0, totalWall = 0;
    int completed = 0;
    for (int mode = 0; mode < 2; ++mode)
      for (int level = 0; level < kLevelsPerMode; ++level) {
        LevelPlay play = PlayWholeLevel(mode, level);
        if (play.outcome == runner::AutopilotOutcome::Completed) ++completed;
        std::printf("  %s level %d: %s after %.1f s of game time, %.1f ms wall (%.1f ms in the game's frames)\n",
                    mode ? "off-road" : "city", level, std::string(runner::OutcomeName(play.outcome)).c_str(),
                    play.gameSeconds, play.wallSeconds * 1e3, play.frameSeconds * 1e3);
        slowest = std::min(slowest, play.wallSeconds > 0 ? play.gameSeconds / play.wallSeconds : 0);
        slowestGameOnly = std::min(slowestGameOnly, play.frameSeconds > 0 ? play.gameSeconds / play.frameSeconds : 0);
        totalGame += play.gameSeconds;
        totalWall += play.wallSeconds;
      }
    state.counters["min_speedup"] = slowest;
    // Without the built-in player's own thinking: what the game itself allows.
    state.counters["min_speedup_game_only"] = slowestGameOnly;
    state.counters["overall_speedup"] = totalWall > 0 ? totalGame / totalWall : 0;
    state.counters["levels_completed"] = completed;
  }
}
BENCHMARK(BM_WholeLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the load request to the end of the scene's first frame (awake, enable and start of every
// component), the wait a player sees; 0 "MainMenu", 1 "GamePlay 1".
void BM_SceneLoad(benchmark::State& state) {
  const char* scene = state.range(0) == 0 ? "MainMenu" : "GamePlay 1";
  bench::LevelSession session;
  if (!session.SetupError().empty()) return state.SkipWithError(session.SetupError().c_str());
  engine::Engine& engine = session.GetEngine();
  bench::Latency latency(1000);
  for (auto _ : state) {
    bool loaded = false;
    latency.Time([&] {
      loaded = engine.LoadSceneNow(scene);
      engine.Frame(bench::LevelSession::kFrameSeconds);
    });
    if (!loaded) return state.SkipWithError("the scene did not load");
  }
  state.counters["median_ms"] = latency.MedianUs() / 1e3;
  state.counters["p99_ms"] = latency.P99Us() / 1e3;
}
BENCHMARK(BM_SceneLoad)->Arg(0)->Arg(1)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
