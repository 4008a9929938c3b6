// Whole-game figures on the shipped levels, played by the built-in driver:
// - the cost of one frame (logic plus physics) while the bus is driven, on the heaviest level
//   of each mode, and the heap allocations of those frames;
// - how much faster than real time the autopilot plays a whole level;
// - how long a scene takes from the load request to the end of its first frame;
// - how those costs grow with the world: more traffic cars, more static colliders, a level
//   strewn with coin boxes (generated copies of the data, see GeneratedData.h).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "AllocationCounter.h"
#include "GeneratedData.h"
#include "Latency.h"
#include "LevelSession.h"
#include "content/assembly/SceneRegistration.h"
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
  return {session.Events().Count(), engine.GetPhysics().TriggerContactCount(), engine.Schedule().RunningSequenceCount(),
          pilot.Phase() == "driving"};
}

bool Driving(const runner::Autopilot& pilot, bool& boarded) {
  if (pilot.Phase() == "driving") boarded = true;
  return boarded && pilot.Outcome() == runner::AutopilotOutcome::Playing;
}

/// Plays `level` (again and again when it ends early) until `frames` driving frames are timed.
bool SampleDriving(int mode, int level, long frames, DrivingSample& sample, std::string& error,
                   const std::filesystem::path& dataDir = content::DefaultDataDir()) {
  bench::LevelSession session(dataDir);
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

LevelPlay PlayWholeLevel(int mode, int level, const std::filesystem::path& dataDir = content::DefaultDataDir()) {
  bench::LevelSession session(dataDir);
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
  play.gameSeconds = engine.Schedule().GameTime();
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
      loaded = engine.Tree().LoadSceneNow(scene);
      engine.Frame(bench::LevelSession::kFrameSeconds);
    });
    if (!loaded) return state.SkipWithError("the scene did not load");
  }
  state.counters["median_ms"] = latency.MedianUs() / 1e3;
  state.counters["p99_ms"] = latency.P99Us() / 1e3;
}
BENCHMARK(BM_SceneLoad)->Arg(0)->Arg(1)->Iterations(50)->Unit(benchmark::kMillisecond);

// ---- A bigger world ------------------------------------------------------------------------

/// The level that the growth figures grow: the heaviest city level.
constexpr int kGrownLevel = 9;
constexpr const char* kGrownLevelFile = "city-9.json";

/// The median driving frame of the grown level with `cars` traffic cars.
double MedianFrameWithCars(int cars, std::string& error) {
  bench::GeneratedData data(kGrownLevelFile, [&](nlohmann::json& level) { bench::SetTrafficCars(level, cars); });
  if (!data.Error().empty()) return error = data.Error(), 0;
  DrivingSample sample(5000);
  if (!SampleDriving(0, kGrownLevel, 5000, sample, error, data.Dir())) return 0;
  return sample.latency.MedianUs();
}

// The driving frame against the number of traffic cars (copies of the level's loops, side by
// side); the figures are the cost of one more car between 5 and 80 cars, and the frame with 80
// cars over the frame with the shipped five.
void BM_TrafficCars(benchmark::State& state) {
  static constexpr int kCars[] = {0, 5, 20, 80, 320};
  for (auto _ : state) {
    std::map<int, double> median;
    for (int cars : kCars) {
      std::string error;
      median[cars] = MedianFrameWithCars(cars, error);
      if (!error.empty()) return state.SkipWithError(error.c_str());
      state.counters["median_us_" + std::to_string(cars) + "_cars"] = median[cars];
    }
    state.counters["us_per_car"] = (median[80] - median[5]) / 75;
    state.counters["frame_80_over_5"] = median[5] > 0 ? median[80] / median[5] : 0;
  }
}
BENCHMARK(BM_TrafficCars)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Small solid posts on a grid inside every city block, clear of the streets.
nlohmann::json Posts(int count) {
  constexpr int kBlocks = 6, kPerSide = 10;
  constexpr float kBlockSize = 80, kFirstBlockCentre = -200, kSpacing = 6;
  nlohmann::json hazards = nlohmann::json::array();
  for (int n = 0; n < count; ++n) {
    const int block = n / (kPerSide * kPerSide) % (kBlocks * kBlocks), at = n % (kPerSide * kPerSide);
    const float x = kFirstBlockCentre + kBlockSize * static_cast<float>(block % kBlocks) +
                    kSpacing * (static_cast<float>(at % kPerSide) - 4.5f);
    const float z = kFirstBlockCentre + kBlockSize * static_cast<float>(block / kBlocks) +
                    kSpacing * (static_cast<float>(at / kPerSide) - 4.5f);
    hazards.push_back({{"position", {x, 0.5, z}}, {"size", {1, 1, 1}}, {"yaw", 0}, {"trigger", false}});
  }
  return hazards;
}

/// Median time from the load request of "GamePlay 1" on `data` to the end of its first frame.
double MedianLoadMs(const bench::GeneratedData& data, int loads, std::string& error) {
  if (!data.Error().empty()) return error = data.Error(), 0;
  bench::LevelSession session(data.Dir());
  if (!session.SetupError().empty()) return error = session.SetupError(), 0;
  session.ChooseLevel(0, kGrownLevel);
  bench::Latency latency(static_cast<size_t>(loads));
  for (int n = 0; n < loads; ++n) {
    bool loaded = false;
    latency.Time([&] {
      loaded = session.GetEngine().Tree().LoadSceneNow("GamePlay 1");
      session.GetEngine().Frame(bench::LevelSession::kFrameSeconds);
    });
    if (!loaded) return error = "GamePlay 1 did not load", 0;
  }
  return latency.MedianUs() / 1e3;
}

// "GamePlay 1" with 3,200 more static colliders in the chosen level.
void BM_SceneLoadColliders(benchmark::State& state) {
  bench::GeneratedData data(kGrownLevelFile, [](nlohmann::json& level) {
    for (const nlohmann::json& post : Posts(3200)) level["hazards"].push_back(post);
  });
  for (auto _ : state) {
    std::string error;
    state.counters["median_ms"] = MedianLoadMs(data, 20, error);
    if (!error.empty()) return state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_SceneLoadColliders)->Iterations(1)->Unit(benchmark::kMillisecond);

// A level strewn with 30,000 coin boxes over the whole city, the route included: how long it
// takes to load, and how fast the built-in player plays it through.
void BM_CoinBoxLevel(benchmark::State& state) {
  bench::GeneratedData data(kGrownLevelFile,
                            [](nlohmann::json& level) { level["coinBoxes"] = bench::GridPoints(30000, 2.8f, 1.5f); });
  for (auto _ : state) {
    std::string error;
    state.counters["load_median_ms"] = MedianLoadMs(data, 5, error);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    LevelPlay play = PlayWholeLevel(0, kGrownLevel, data.Dir());
    if (play.outcome != runner::AutopilotOutcome::Completed)
      return state.SkipWithError("the built-in player did not complete the level");
    state.counters["speedup"] = play.wallSeconds > 0 ? play.gameSeconds / play.wallSeconds : 0;
  }
}
BENCHMARK(BM_CoinBoxLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
