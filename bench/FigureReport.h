#pragma once
// The figure table of several runs of the benchmarks: each figure's minimum, median and maximum
// over the runs against its goal, beside the figure the README states (and whether the median
// moved from it by more than a fifth) and, where an older build was run in between, that build's
// median of the same figure.

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Figures.h"

namespace bench {

/// The runs of one benchmark program's invocation, and the machine's load as it began.
struct RunSet {
  std::vector<MeasuredRun> runs;
  double load = -1;  ///< one-minute load average; below 0 when not recorded
};

/// Reads the file Google Benchmark writes with `--benchmark_out_format=json`; nullopt and
/// `error` set when it cannot be read as such.
std::optional<RunSet> ReadRunSet(const std::filesystem::path& file, std::string& error);

/// The figures a README's table states: rows whose first cell is a figure's label, read as the
/// first number of their second cell (thousands separators allowed), keyed by the figure's label.
/// Other rows are ignored.
std::map<std::string, double> ReadStatedFigures(std::istream& readme, std::span<const Figure> figures);

struct FigureReport {
  std::vector<RunSet> runs;              ///< this build, one set per run
  std::vector<RunSet> olderRuns;         ///< an older build run between them, if any
  std::string olderName;                 ///< how the table names the older build
  std::map<std::string, double> stated;  ///< by label, from the README
  double moveLimit = 0.2;                ///< a median further than this from the stated figure is said
  /// Also print each benchmark's median run whole: the run whose first figure is the median, all
  /// its figures and the machine's load as it began, so a mean and a p99 are of the same run.
  bool medianRuns = false;
};

/// Prints the table; returns the number of figures whose median moved past `moveLimit`.
int PrintFigureReport(std::span<const Figure> figures, const FigureReport& report, std::ostream& out);

/// The median run of each benchmark that has figures (see FigureReport::medianRuns).
void PrintMedianRuns(std::span<const Figure> figures, const FigureReport& report, std::ostream& out);

/// The same table read from the files named on the command line:
///   --readme FILE [--median-runs] [--older NAME FILE...] --runs FILE...
/// Returns the process's exit code (2 for a command line or file that cannot be read).
int FigureReportMain(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace bench
