#include "Figures.h"

#include <array>
#include <cstdio>
#include <ostream>

namespace bench {

namespace {

constexpr std::array kFigures{
    Figure{"hook dispatch, 10,000 behaviours", "BM_HookDispatch", "ns_per_hook", 5, true, "ns"},
    Figure{"frame while driving, city (heaviest level), median", "BM_FrameDriving/0", "median_us", 8, true, "us"},
    Figure{"frame while driving, city (heaviest level), p99", "BM_FrameDriving/0", "p99_us", 40, true, "us"},
    Figure{"frame while driving, off-road (heaviest level), median", "BM_FrameDriving/1", "median_us", 20, true, "us"},
    Figure{"frame while driving, off-road (heaviest level), p99", "BM_FrameDriving/1", "p99_us", 100, true, "us"},
    Figure{"allocations per steady driving frame, city", "BM_FrameDriving/0", "steady_allocs_per_frame", 0, true, ""},
    Figure{"allocations per steady driving frame, off-road", "BM_FrameDriving/1", "steady_allocs_per_frame", 0, true,
           ""},
    Figure{"whole level by the autopilot, slowest level (x real time)", "BM_WholeLevel", "min_speedup", 3000, false,
           "x"},
    Figure{"  the same, the game's frames alone (x real time)", "BM_WholeLevel", "min_speedup_game_only", 2000, false,
           "x"},
    Figure{"recording a run, cost per frame, median", "BM_RecordedRuns", "median_ns", 1000, true, "ns"},
    Figure{"recording a run, allocations per steady frame", "BM_RecordedRuns", "steady_allocs_per_frame", 0, true, ""},
    Figure{"recorded inputs, largest level scaled to five minutes", "BM_RecordedRuns", "five_minutes_kb", 64, true,
           "KB"},
    Figure{"run file, largest level scaled to five minutes", "BM_RecordedRuns", "five_minutes_file_kb", 64, true, "KB"},
    Figure{"run file, largest level scaled to five minutes, keyboard-like player", "BM_RecordedRuns",
           "five_minutes_human_file_kb", 64, true, "KB"},
    Figure{"seek to the end of a run, slowest level", "BM_RecordedRuns", "slowest_seek_ms", 500, true, "ms"},
    // Once a level after each update: the level's first frame waits for it.
    Figure{"checking a kept best of an earlier build (played through), slowest level", "BM_RecordedRuns",
           "slowest_check_ms", 250, true, "ms"},
    Figure{"  the same, all twenty levels' bests", "BM_RecordedRuns", "all_checks_ms", 2000, true, "ms"},
    Figure{"scene load \"MainMenu\"", "BM_SceneLoad/0", "median_ms", 10, true, "ms"},
    Figure{"scene load \"GamePlay 1\"", "BM_SceneLoad/1", "median_ms", 4, true, "ms"},
    Figure{"store write, median", "BM_StoreWrite", "median_us", 50, true, "us"},
    Figure{"store read, first of each key after opening, median", "BM_StoreFirstRead", "median_us", 2, true, "us"},
    Figure{"store read, the same key again, median", "BM_StoreRepeatedRead", "median_us", 2, true, "us"},
    Figure{"physics step, 300 colliders and 4 bodies", "BM_PhysicsStep/colliders:300/bodies:4", kRealTimeUs, 20, true,
           "us"},
    Figure{"physics step, 4,800 colliders and 64 bodies", "BM_PhysicsStep/colliders:4800/bodies:64", kRealTimeUs, 200,
           true, "us"},
    Figure{"allocations per physics step, 4,800 colliders, 64 bodies", "BM_PhysicsStep/colliders:4800/bodies:64",
           "allocs_per_step", 0, true, ""},
    Figure{"cost of one more traffic car (5 to 80 cars), city 9", "BM_TrafficCars", "us_per_car", 0.5, true, "us"},
    Figure{"driving frame with 80 traffic cars over the shipped five, city 9", "BM_TrafficCars", "frame_80_over_5", 3,
           true, "x"},
    Figure{"scene load \"GamePlay 1\" with 3,200 more static colliders", "BM_SceneLoadColliders", "median_ms", 10, true,
           "ms"},
    Figure{"level with 30,000 coin boxes, load", "BM_CoinBoxLevel", "load_median_ms", 100, true, "ms"},
    Figure{"level with 30,000 coin boxes, whole level (x real time)", "BM_CoinBoxLevel", "speedup", 100, false, "x"},
    // The desktop build's own (bench/desktop-run): two llvmpipe cores, 1280x720.
    Figure{"desktop, main menu, mean", "BM_DesktopFrame/scene:0", "mean_fps", 60, false, "fps"},
    Figure{"desktop, heaviest city level (stored 0) driving, mean", "BM_DesktopFrame/scene:1", "mean_fps", 90, false,
           "fps"},
    Figure{"desktop, heaviest city level (stored 0) driving, p99", "BM_DesktopFrame/scene:1", "p99_ms", 20, true, "ms"},
    Figure{"desktop, off-road level driving, mean", "BM_DesktopFrame/scene:2", "mean_fps", 60, false, "fps"},
    Figure{"desktop, city level 0 at full resolution, mean", "BM_DesktopFrame/scene:3", "mean_fps", 60, false, "fps"},
    Figure{"desktop, city level (stored 9, lamps lit) driving, mean", "BM_DesktopFrame/scene:4", "mean_fps", 60, false,
           "fps"},
    // The same goal with the cockpit's mirrors on: 60 fps must hold in the driver's seat too.
    Figure{"desktop, heaviest city level from the driver's seat (dashboard, two mirrors), mean",
           "BM_DesktopFrame/scene:5", "mean_fps", 90, false, "fps"},
    Figure{"desktop, heaviest city level from the driver's seat (dashboard, two mirrors), p99",
           "BM_DesktopFrame/scene:5", "p99_ms", 20, true, "ms"},
    Figure{"desktop, a ghost driving ahead in view: frame with it over without, median", "BM_DesktopGhostFrame",
           "ghost_ratio", 1.05, true, "x"},
    Figure{"  the same, CPU time of all threads a frame", "BM_DesktopGhostFrame", "ghost_cpu_ratio", 1.05, true, "x"},
};

bool NameMatches(std::string_view name, std::string_view benchmark) {
  if (!name.starts_with(benchmark)) return false;
  return name.size() == benchmark.size() || name[benchmark.size()] == '/';
}

const double* FindValue(const Figure& figure, const std::vector<MeasuredRun>& runs) {
  for (const MeasuredRun& run : runs) {
    if (!NameMatches(run.name, figure.benchmark)) continue;
    auto counter = run.counters.find(std::string(figure.counter));
    if (counter != run.counters.end()) return &counter->second;
  }
  return nullptr;
}

std::string Format(double value, std::string_view unit) {
  char text[64];
  if (value != 0 && (value < 0.01 || value >= 1e6))
    std::snprintf(text, sizeof text, "%.3g", value);
  else
    std::snprintf(text, sizeof text, "%.2f", value);
  std::string out = text;
  if (!unit.empty()) out.append(" ").append(unit);
  return out;
}

void Row(std::ostream& out, std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
  char line[256];
  std::snprintf(line, sizeof line, "| %-58.*s | %14.*s | %12.*s | %-7.*s |\n", static_cast<int>(a.size()), a.data(),
                static_cast<int>(b.size()), b.data(), static_cast<int>(c.size()), c.data(), static_cast<int>(d.size()),
                d.data());
  out << line;
}

}  // namespace

std::span<const Figure> Figures() { return kFigures; }

void PrintFigureTable(std::span<const Figure> figures, const std::vector<MeasuredRun>& runs, std::ostream& out) {
  out << "\n";
  Row(out, "figure", "measured", "goal", "met?");
  Row(out, std::string(58, '-'), std::string(14, '-'), std::string(12, '-'), std::string(7, '-'));
  for (const Figure& figure : figures) {
    std::string goal = std::string(figure.atMost ? "<= " : ">= ") + Format(figure.goal, figure.unit);
    const double* value = FindValue(figure, runs);
    if (!value) {
      Row(out, figure.label, "not run", goal, "-");
      continue;
    }
    bool met = figure.atMost ? *value <= figure.goal : *value >= figure.goal;
    Row(out, figure.label, Format(*value, figure.unit), goal, met ? "yes" : "NO");
  }
}

}  // namespace bench
