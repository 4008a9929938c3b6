// Desktop frame rate: one frame of the game drawn at 1280x720 (offscreen on Mesa's software GL
// in CI; run under `taskset -c 0,1` for the two-core figure). Frame times are wall clock per
// AdvanceFrame including glFinish; median and 99th percentile are reported as counters, and
// the CPU time of all the process's threads per frame (cpu_ms), which a busy machine disturbs
// less than the wall clock: what the frame costs rather than how long it waited. After the
// measured frames, more frames are drawn with each pass finished in turn, and each pass's median
// wall-clock time is reported (pass_*_ms): where the frame goes, which the measured frames, their
// passes overlapping on the drawing threads, cannot tell.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DesktopGame.h"
#include "desktop/Window.h"

namespace {

// The built-in player drives the chosen level from its start for 40 s, the last second of it
// in the camera view `view` goes to.
std::string Drive(const std::string& choice, const std::string& view = "") {
  return choice + "boot GamePlay 1\nseconds 1\nclick OKBtnOPPressed\nautopilot on\nseconds 39\n" + view + "seconds 1\n";
}
const std::string kCockpitView = "click TripHud.NextCameraView\nclick TripHud.NextCameraView\n";
std::string City(int level) {
  return "store SelectedMode 0\nstore SelectedLevelSelectedMode " + std::to_string(level) + "\n";
}

// Menu; the heaviest city level to draw (city 0: a clear day, so the view reaches the far plane
// and the sun casts shadows) and an off-road level while driving, at the desktop's default world
// resolution (reduced on a software renderer); the city level again with the world drawn at the
// window's full resolution; city 9 (dawn in fog, its lamps lit); city 0 again from the driver's
// seat, with its dashboard and two mirrors.
const std::string kScenarios[] = {
    "boot MainMenu\nseconds 1\n",
    Drive(City(0)),
    Drive("store SelectedMode 1\n"),
    Drive("store DesktopWorldScalePercent 100\n" + City(0)),
    Drive(City(9)),
    Drive(City(0), kCockpitView),
};

/// Finishes the driver's work at the end of every pass and keeps how long each took. A pass with
/// nothing to draw reads next to nothing (the mirrors' pass behind the bus: 0.00 ms).
class FinishedPasses : public render::PassTimer {
 public:
  FinishedPasses() {
    for (auto& times : times_) times.reserve(kFrames);
  }
  static constexpr int kFrames = 120;
  void Begin() override {
    glFinish();
    last_ = std::chrono::steady_clock::now();
  }
  void Passed(render::DrawPass pass) override {
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    times_[static_cast<size_t>(pass)].push_back(std::chrono::duration<double, std::milli>(now - last_).count());
    last_ = now;
  }
  void Report(benchmark::State& state) {
    for (size_t pass = 0; pass < times_.size(); ++pass) {
      std::vector<double>& times = times_[pass];
      if (times.empty()) continue;
      std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
      state.counters["pass_" + std::string(render::kDrawPassNames[pass]) + "_ms"] = times[times.size() / 2];
    }
  }

 private:
  std::array<std::vector<double>, render::kDrawPassNames.size()> times_;
  std::chrono::steady_clock::time_point last_;
};

/// The triangles a frame hands the driver, by pass, averaged over the measured frames.
struct TriangleCounts {
  double world = 0, shadows = 0, pictures = 0;
  void Add(const render::WorldRenderer::DrawCounts& counts) {
    world += static_cast<double>(counts.worldTriangles);
    shadows += static_cast<double>(counts.shadowTriangles + counts.footprintTriangles);
    pictures += static_cast<double>(counts.pictureTriangles);
  }
  void Report(benchmark::State& state, size_t frames) const {
    const double n = static_cast<double>(frames);
    state.counters["world_tris"] = world / n;
    state.counters["shadow_tris"] = shadows / n;
    state.counters["mirror_tris"] = pictures / n;
  }
};

void BM_DesktopFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return state.SkipWithError("no SDL video");
  std::string error;
  std::unique_ptr<desktop::Window> window = desktop::Window::Open(1280, 720, false, error);
  if (!window) return state.SkipWithError(error.c_str());
  SDL_GL_SetSwapInterval(0);
  runner::Options options;
  options.memoryStore = true;
  // BUS_GAME_BENCH_DATA points at another copy of data/ (a fixed one, while the content is being edited).
  const char* data = std::getenv("BUS_GAME_BENCH_DATA");
  options.dataDir = data && *data ? data : BUS_GAME_DATA_DIR;
  {
    desktop::DesktopGame game(options, *window, nullptr);
    if (!game.Create(error)) return state.SkipWithError(error.c_str());
    // The lead-in is played, not measured: drawing every frame of it only slows the run.
    game.SetScriptDrawInterval(60);
    game.RunScript(kScenarios[state.range(0)]);
    game.SetScriptDrawInterval(1);
    std::vector<double> frames;
    frames.reserve(100000);
    TriangleCounts triangles;
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      game.AdvanceFrame();
      glFinish();
      frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      triangles.Add(game.World().Counts());
    }
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
      double total = 0;
      for (double frame : frames) total += frame;
      state.counters["mean_fps"] = 1000.0 * static_cast<double>(frames.size()) / total;
      state.counters["median_ms"] = frames[frames.size() / 2];
      state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
      state.counters["fps"] = 1000.0 / frames[frames.size() / 2];
      state.counters["cpu_ms"] = cpuMs / static_cast<double>(frames.size());
      triangles.Report(state, frames.size());
    }
    FinishedPasses passes;
    game.SetPassTimer(&passes);
    for (int frame = 0; frame < FinishedPasses::kFrames; ++frame) game.AdvanceFrame();
    game.SetPassTimer(nullptr);
    passes.Report(state);
  }
  window.reset();
  SDL_Quit();
}
BENCHMARK(BM_DesktopFrame)->DenseRange(0, 5)->ArgNames({"scene"})->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
