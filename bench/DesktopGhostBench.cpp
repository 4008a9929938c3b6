// What racing a ghost costs the desktop frame: its engine stepped beside the player's and its
// bus drawn see-through. A best run of city level 2 is kept first; then the same drive is timed
// with the ghost in view and with the ghost switched off (the runs still recorded and kept), the
// two in turn three times, so a busy machine weighs on both alike. Reported: each one's median
// frame (wall clock with glFinish) and CPU time of all threads per frame, and the ratios.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DesktopGame.h"
#include "desktop/Window.h"
#include "platform/store/PlayerPrefs.h"
#include "runner/Autoplay.h"
#include "runner/RunKeeping.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 3;
constexpr int kFramesTimed = 150;

runner::Options BenchOptions(const fs::path& runs) {
  runner::Options options;
  options.memoryStore = true;
  options.runsDir = runs.string();
  options.dataDir = BUS_GAME_DATA_DIR;
  return options;
}

/// The built-in player's run of city level 2, kept as the level's best in `runs`.
bool KeepABest(const fs::path& runs) {
  runner::GameSession session(BenchOptions(runs), nullptr);
  runner::RunKeeping keeping(session, runs);
  session.GetEngine().Prefs().SetIntQuietly("UnlockedLevel0", 2);
  session.GetEngine().Tree().LoadSceneNow("MainMenu");
  runner::PlayLevel(session, {0, 1, 0}, 1.0f / 60, nullptr);
  return fs::exists(runs / "city-2.best.run");
}

struct Timed {
  double medianMs = 0, cpuMs = 0;
};

/// The player starts a little after the ghost, which drives ahead in view while the frames are timed.
Timed TimeDrive(desktop::Window& window, const fs::path& runs, bool ghost, std::string& error) {
  desktop::DesktopGame game(BenchOptions(runs), window, nullptr);
  if (!game.Create(error)) return {};
  game.SetScriptDrawInterval(60);
  const std::string switchGhost = ghost ? "store GhostRunShown 1\n" : "store GhostRunShown 0\n";
  game.RunScript("store SelectedMode 0\nstore SelectedLevelSelectedMode 1\nstore UnlockedLevel0 10\n" + switchGhost +
                 "boot GamePlay 1\nseconds 1\nclick OKBtnOPPressed\nseconds 0.8\nautopilot on\nseconds 11\n");
  game.SetScriptDrawInterval(1);
  std::vector<double> frames;
  frames.reserve(kFramesTimed);
  const std::clock_t cpuStart = std::clock();
  for (int i = 0; i < kFramesTimed; ++i) {
    auto start = std::chrono::steady_clock::now();
    game.AdvanceFrame();
    glFinish();
    frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  if (ghost && game.World().Ghosts().Marks().empty()) error = "no ghost drove beside the player";
  std::sort(frames.begin(), frames.end());
  return {frames[frames.size() / 2], cpuMs / kFramesTimed};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_DesktopGhostFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path runs = fs::temp_directory_path() / ("bus-bench-ghost-" + std::to_string(getpid()));
  fs::remove_all(runs);
  if (!KeepABest(runs)) return state.SkipWithError("the built-in player kept no best run");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return state.SkipWithError("no SDL video");
  std::string error;
  std::unique_ptr<desktop::Window> window = desktop::Window::Open(1280, 720, false, error);
  if (!window) return state.SkipWithError(error.c_str());
  SDL_GL_SetSwapInterval(0);
  std::vector<double> wall[2], cpu[2];  // by arm: 0 without the ghost, 1 with it
  for (auto _ : state)
    for (int round = 0; round < kRounds && error.empty(); ++round)
      for (int arm = 0; arm < 2 && error.empty(); ++arm) {
        const Timed timed = TimeDrive(*window, runs, arm == 1, error);
        wall[arm].push_back(timed.medianMs);
        cpu[arm].push_back(timed.cpuMs);
      }
  window.reset();
  SDL_Quit();
  fs::remove_all(runs);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  state.counters["alone_ms"] = Median(wall[0]);
  state.counters["ghost_ms"] = Median(wall[1]);
  state.counters["ghost_ratio"] = Median(wall[1]) / Median(wall[0]);
  state.counters["alone_cpu_ms"] = Median(cpu[0]);
  state.counters["ghost_cpu_ms"] = Median(cpu[1]);
  state.counters["ghost_cpu_ratio"] = Median(cpu[1]) / Median(cpu[0]);
}
BENCHMARK(BM_DesktopGhostFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
