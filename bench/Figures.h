#pragma once
// The promises the benchmarks check: each figure names the benchmark and the counter that
// measures it, and the goal it must meet.

#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

/// What one benchmark run reported: its name and its counters. Every run also carries
/// "real_time_us", its wall time per iteration.
struct MeasuredRun {
  std::string name;
  std::map<std::string, double> counters;
};

/// The counter that holds a run's wall time per iteration, in microseconds.
inline constexpr std::string_view kRealTimeUs = "real_time_us";

struct Figure {
  std::string_view label;
  /// A run whose name is this, or this followed by "/...".
  std::string_view benchmark;
  std::string_view counter;
  double goal = 0;
  bool atMost = true;  ///< false: the measured value must reach the goal
  std::string_view unit;
};

/// The figures ./bench reports, in the order of the table.
std::span<const Figure> Figures();

/// Prints one table: figure, measured, goal, met? Figures with no run read "not run".
void PrintFigureTable(std::span<const Figure> figures, const std::vector<MeasuredRun>& runs, std::ostream& out);

}  // namespace bench
