/*
 * Turns Google Benchmark's JSON output into Markdown tables judged against the goals in Figures().
 * FigureReportMain sorts the named files into this build's run sets and an older build's, adds the
 * numbers a README states, and hands the filled FigureReport to the printers. PrintFigureReport
 * takes each figure's median over the sets on its own, so neighbouring rows may come from
 * different runs; PrintMedianRuns picks one run set per benchmark and shows its figures together.
 * Values are looked up by benchmark and counter name, and a figure without one gets a placeholder
 * or an empty cell instead of stopping the report.
 */
#include "FigureReport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

namespace bench {

namespace {

// Factor from Google Benchmark's `time_unit` to microseconds: 2.5 ms becomes 2500 and 250 ns
// becomes 0.25. "us", like any unit not listed here, passes through unchanged.
double MicrosecondsPer(std::string_view unit) {
  if (unit == "ns") return 1e-3;
  if (unit == "ms") return 1e3;
  if (unit == "s") return 1e6;
  return 1;
}

/// Fields of a run that are Google Benchmark's own, not the benchmark's counters.
bool IsOwnField(std::string_view name) {
  // Google Benchmark writes counters flat beside its own fields in the same JSON object, so only
  // the name tells them apart. `real_time` is listed because ReadRunSet stores it separately,
  // converted to microseconds.
  static constexpr std::string_view kOwn[] = {
      "iterations",       "real_time", "cpu_time",     "repetitions",
      "repetition_index", "threads",   "family_index", "per_family_instance_index"};
  return std::find(std::begin(kOwn), std::end(kOwn), name) != std::end(kOwn);
}

// Matches up to a slash, where the benchmark's arguments begin: "BM_FrameDriving/1" accepts
// "BM_FrameDriving/1/iterations:300" but refuses "BM_FrameDriving/10", and "BM_SceneLoad" refuses
// "BM_SceneLoadColliders".
bool NameMatches(std::string_view name, std::string_view benchmark) {
  if (!name.starts_with(benchmark)) return false;
  return name.size() == benchmark.size() || name[benchmark.size()] == '/';
}

/// The figure's value in each run set that has it.
std::vector<double> ValuesOf(const Figure& figure, const std::vector<RunSet>& sets) {
  std::vector<double> values;
  for (const RunSet& set : sets)
    for (const MeasuredRun& run : set.runs) {
      if (!NameMatches(run.name, figure.benchmark)) continue;
      auto counter = run.counters.find(std::string(figure.counter));
      if (counter == run.counters.end()) continue;
      values.push_back(counter->second);
      // One value per set, the first found, so a set weighs once in the median however many of its
      // runs match.
      break;
    }
  // Median relies on this order, and PrintFigureReport reads the minimum and maximum off the two
  // ends.
  std::sort(values.begin(), values.end());
  return values;
}

/// The counter of `figure`'s benchmark in one run set, if it ran there.
std::optional<double> ValueIn(const RunSet& set, std::string_view benchmark, std::string_view counter) {
  // Takes the first matching run that has the counter, as ValuesOf does, so both tables quote the
  // same value for a set.
  for (const MeasuredRun& run : set.runs) {
    if (!NameMatches(run.name, benchmark)) continue;
    auto found = run.counters.find(std::string(counter));
    if (found != run.counters.end()) return found->second;
  }
  return std::nullopt;
}

// Needs a sorted, non-empty vector; callers test for empty first. An even count averages the
// middle two: {1, 2, 4, 8} gives 3.
double Median(const std::vector<double>& sorted) {
  const size_t n = sorted.size();
  return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

// Keeps about as many digits as matter at each size: 0.0042 stays "0.0042" where two decimals
// would show "0.00", 5 becomes "5.00" and 1234.5 loses its decimals. Zero takes the two-decimal
// form.
std::string Number(double value) {
  char text[32];
  if (value != 0 && std::abs(value) < 0.01)
    std::snprintf(text, sizeof text, "%.3g", value);
  else if (std::abs(value) >= 100)
    std::snprintf(text, sizeof text, "%.0f", value);
  else
    std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string WithUnit(std::string text, std::string_view unit) {
  return unit.empty() ? text : text + " " + std::string(unit);
}

// The widths are minimums: a longer label pushes its row wider, which Markdown still reads as the
// same column. They match the dashes PrintFigureReport writes under its header.
void Row(std::ostream& out, const std::array<std::string, 7>& cells) {
  static constexpr int kWidths[] = {58, 26, 12, 4, 10, 9, 12};
  out << "|";
  for (size_t i = 0; i < cells.size(); ++i) {
    char cell[128];
    std::snprintf(cell, sizeof cell, " %-*s |", kWidths[i], cells[i].c_str());
    out << cell;
  }
  out << "\n";
}

// Skips whatever stands before the first digit and drops thousands separators: "<= 1,250.5 us"
// gives 1250.5. A cell without digits, such as "-", gives nothing, so its row counts as not
// stated.
std::optional<double> LeadingNumber(std::string_view cell) {
  std::string digits;
  size_t at = cell.find_first_of("0123456789");
  if (at == std::string_view::npos) return std::nullopt;
  // The cast matters because std::isdigit is undefined for negative values, and a README cell may
  // hold UTF-8 bytes that a signed char makes negative.
  for (; at < cell.size() && (std::isdigit(static_cast<unsigned char>(cell[at])) || cell[at] == '.' || cell[at] == ',');
       ++at)
    if (cell[at] != ',') digits += cell[at];
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  if (end == digits.c_str()) return std::nullopt;
  return value;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

// A run set is all or nothing for the file's overall shape, but lenient inside it: a missing load
// stays -1, and unusable entries are left out without an error.
std::optional<RunSet> ReadRunSet(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  // The `false` turns exceptions off, so malformed text comes back as a discarded value. A file
  // that could not be opened reads as empty input and ends the same way.
  const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (document.is_discarded() || !document.contains("benchmarks") || !document["benchmarks"].is_array()) {
    error = file.string() + ": not a benchmark output in JSON";
    return std::nullopt;
  }
  RunSet runs;
  // `contains` must come before each `[]`: on a const document, nlohmann's `[]` with a missing key
  // is undefined rather than an insertion.
  if (document.contains("context") && document["context"].contains("load_avg")) {
    const nlohmann::json& load = document["context"]["load_avg"];
    if (load.is_array() && !load.empty() && load[0].is_number()) runs.load = load[0].get<double>();
  }
  for (const nlohmann::json& entry : document["benchmarks"]) {
    // Skips the aggregate entries (mean, median, stddev) that repetitions add, which would
    // otherwise match a figure's name like a real run. An entry without `run_type` counts as an
    // iteration. Benchmarks that ended in SkipWithError are skipped as well, so their figures show
    // as not run.
    if (!entry.is_object() || entry.value("run_type", "iteration") != "iteration" || entry.contains("error_message"))
      continue;
    MeasuredRun run{entry.value("name", ""), {}};
    for (const auto& [name, value] : entry.items())
      if (value.is_number() && !IsOwnField(name)) run.counters[name] = value.get<double>();
    // Wall time is stored under a counter name of its own, so a figure can ask for it like any
    // other counter. It is in microseconds whatever unit the benchmark chose to print.
    if (entry.contains("real_time") && entry["real_time"].is_number())
      run.counters[std::string(kRealTimeUs)] =
          entry["real_time"].get<double>() * MicrosecondsPer(entry.value("time_unit", "us"));
    runs.runs.push_back(std::move(run));
  }
  return runs;
}

// Nothing is reported for a figure whose row is absent or has no number; it is just missing from
// the map, and the table then shows "-" and makes no comparison.
std::map<std::string, double> ReadStatedFigures(std::istream& readme, std::span<const Figure> figures) {
  std::map<std::string, double> stated;
  std::string line;
  while (std::getline(readme, line)) {
    std::string_view rest(line);
    if (!rest.starts_with("|")) continue;
    rest.remove_prefix(1);
    const size_t first = rest.find('|');
    if (first == std::string_view::npos) continue;
    const std::string_view label = Trimmed(rest.substr(0, first));
    rest.remove_prefix(first + 1);
    // Without a second bar `find` returns npos and the cell runs to the end of the line, so the
    // row's closing bar is optional.
    const std::string_view cell = rest.substr(0, rest.find('|'));
    // Both labels are trimmed because some figures start theirs with two spaces, as an indent
    // under the row above. The key keeps those spaces, since PrintFigureReport looks up the full
    // label. If a label occurs twice, the later row's number stands.
    for (const Figure& figure : figures)
      if (label == Trimmed(figure.label))
        if (auto value = LeadingNumber(cell)) stated[std::string(figure.label)] = *value;
  }
  return stated;
}

int PrintFigureReport(std::span<const Figure> figures, const FigureReport& report, std::ostream& out) {
  const std::string older = report.olderName.empty() ? "older build" : report.olderName;
  out << "\n" << report.runs.size() << " run(s)";
  if (!report.olderRuns.empty()) out << ", interleaved with runs of " << older;
  out << "; load (one-minute average) as each began:";
  for (const RunSet& set : report.runs) out << " " << (set.load < 0 ? std::string("?") : Number(set.load));
  out << "\n";
  Row(out, {"figure", "min / median / max", "goal", "met", "README", "moved", older + " median"});
  Row(out, {std::string(58, '-'), std::string(26, '-'), std::string(12, '-'), "----", std::string(10, '-'),
            std::string(9, '-'), std::string(12, '-')});
  int moved = 0;
  for (const Figure& figure : figures) {
    const std::string goal = std::string(figure.atMost ? "<= " : ">= ") + WithUnit(Number(figure.goal), figure.unit);
    const std::vector<double> values = ValuesOf(figure, report.runs);
    const std::vector<double> olderValues = ValuesOf(figure, report.olderRuns);
    const std::string olderCell = olderValues.empty() ? "" : WithUnit(Number(Median(olderValues)), figure.unit);
    auto statedAt = report.stated.find(std::string(figure.label));
    const std::string statedCell = statedAt == report.stated.end() ? "-" : Number(statedAt->second);
    // Without a value in this build's runs there is nothing to judge or compare, so the row never
    // counts as moved; the stated and older figures are still shown.
    if (values.empty()) {
      Row(out, {std::string(figure.label), "not run", goal, "-", statedCell, "", olderCell});
      continue;
    }
    const double median = Median(values);
    // The median alone decides, and a median exactly on the goal meets it. One slow run therefore
    // shows up in the maximum without turning the answer to NO.
    const bool met = figure.atMost ? median <= figure.goal : median >= figure.goal;
    std::string movedCell;
    if (statedAt != report.stated.end()) {
      const double was = statedAt->second;
      // Relative to the stated figure: 4 stated and 5 measured is 0.25, past a limit of 0.2 and
      // printed as "+25 %". A stated 0 has no ratio, so any other median counts as a full 100 %
      // move; that is how a first allocation per frame gets noticed.
      const double change = was != 0 ? (median - was) / std::abs(was) : (median != 0 ? 1 : 0);
      if (std::abs(change) > report.moveLimit) {
        ++moved;
        char text[16];
        std::snprintf(text, sizeof text, "%+.0f %%", change * 100);
        movedCell = text;
      }
    }
    // With a single run the three numbers would be equal, so just one is printed.
    const std::string measured = values.size() == 1
                                     ? Number(median)
                                     : Number(values.front()) + " / " + Number(median) + " / " + Number(values.back());
    Row(out, {std::string(figure.label), WithUnit(measured, figure.unit), goal, met ? "yes" : "NO", statedCell,
              movedCell, olderCell});
  }
  out << moved << " figure(s) moved by more than " << Number(report.moveLimit * 100) << " % from the README's\n";
  return moved;
}

namespace {

/// The set whose `figure` is the median of those that ran it (the lower middle of an even count),
/// and its place in `sets`; nothing when none ran it.
std::optional<size_t> MedianSet(const Figure& figure, const std::vector<RunSet>& sets) {
  std::vector<std::pair<double, size_t>> ranked;
  for (size_t i = 0; i < sets.size(); ++i)
    if (auto value = ValueIn(sets[i], figure.benchmark, figure.counter)) ranked.emplace_back(*value, i);
  if (ranked.empty()) return std::nullopt;
  // Sorting the pairs breaks ties by position, so the earliest of equal runs comes first.
  std::sort(ranked.begin(), ranked.end());
  // An existing run has to be named, so the middle two are not averaged: for 10, 12, 14 and 16
  // this picks the run with 12, while the main table's median reads 13.00.
  return ranked[(ranked.size() - 1) / 2].second;
}

// Empty both when no set was chosen and when the chosen one lacks this counter, which can happen
// since the set was picked by another figure.
std::string RunCell(const std::vector<RunSet>& sets, std::optional<size_t> set, const Figure& figure) {
  if (!set) return "";
  auto value = ValueIn(sets[*set], figure.benchmark, figure.counter);
  return value ? WithUnit(Number(*value), figure.unit) : "";
}

// Runs are numbered from 1 in the order their files were named, separately for each build.
std::string LoadCell(const std::vector<RunSet>& sets, std::optional<size_t> set) {
  if (!set) return "";
  const double load = sets[*set].load;
  return "run " + std::to_string(*set + 1) + ", load " + (load < 0 ? std::string("?") : Number(load));
}

/// Where the median run's frame went: its CPU time and triangles, when the benchmark counted them.
std::string Breakdown(const std::vector<RunSet>& sets, std::optional<size_t> set, std::string_view benchmark) {
  if (!set) return "";
  // These counter names must match the ones the desktop benchmark reports; a name that is not
  // found is dropped from the line without a word.
  static constexpr std::pair<std::string_view, std::string_view> kParts[] = {{"cpu_ms", "CPU ms a frame"},
                                                                             {"world_tris", "world triangles"},
                                                                             {"shadow_tris", "shadow triangles"},
                                                                             {"mirror_tris", "mirror triangles"}};
  // The passes' wall-clock times of the frames drawn pass by pass after the measured ones.
  static constexpr std::pair<std::string_view, std::string_view> kPasses[] = {{"pass_collect_ms", "collect"},
                                                                              {"pass_mirrors_ms", "mirrors"},
                                                                              {"pass_clear_ms", "clear"},
                                                                              {"pass_world_ms", "world"},
                                                                              {"pass_shadows_ms", "shadows"},
                                                                              {"pass_sky_ms", "glass, sky, ghosts"},
                                                                              {"pass_hud_queue_ms", "HUD queued"},
                                                                              {"pass_stretch_ms", "stretch"},
                                                                              {"pass_map_ms", "map"},
                                                                              {"pass_hud_ms", "HUD"}};
  std::string text;
  // Triangle counts of 0 are left out to keep the line short, while the CPU time is printed even
  // at 0.
  for (const auto& [counter, name] : kParts)
    if (auto value = ValueIn(sets[*set], benchmark, counter); value && (*value > 0 || counter == "cpu_ms"))
      text += (text.empty() ? "" : ", ") + Number(*value) + " " + std::string(name);
  std::string passes;
  for (const auto& [counter, name] : kPasses)
    if (auto value = ValueIn(sets[*set], benchmark, counter))
      passes += (passes.empty() ? "" : ", ") + std::string(name) + " " + Number(*value);
  if (!passes.empty()) text += "; each pass finished in turn, ms: " + passes;
  return text;
}

}  // namespace

// Unlike the main table, this one keeps a benchmark's figures consistent with each other: the p99
// shown belongs to the same run as the median or mean above it, with that run's load beside it.
void PrintMedianRuns(std::span<const Figure> figures, const FigureReport& report, std::ostream& out) {
  const std::string older = report.olderName.empty() ? "older build" : report.olderName;
  out << "\nThe median run of each benchmark (by its first figure), every figure from that one run:\n";
  Row(out, {"figure", "median run", "goal", "met", "run and load", older, "run and load"});
  for (size_t first = 0; first < figures.size(); ++first) {
    const std::string_view benchmark = figures[first].benchmark;
    // Handles each benchmark once, at its first figure. That figure also ranks the runs, so the
    // order of the figure list decides which run is called the median one.
    const bool firstOfItsBenchmark = std::none_of(figures.begin(), figures.begin() + static_cast<long>(first),
                                                  [&](const Figure& f) { return f.benchmark == benchmark; });
    if (!firstOfItsBenchmark) continue;
    const std::optional<size_t> set = MedianSet(figures[first], report.runs);
    const std::optional<size_t> olderSet = MedianSet(figures[first], report.olderRuns);
    // Benchmarks this build did not run are left out entirely, even if the older build ran them.
    // The reverse is fine: without an older set its cells stay empty.
    if (!set) continue;
    // Goes over the whole list because a benchmark's figures need not be neighbours: the
    // allocation figures of BM_FrameDriving stand after the timings of both its levels.
    for (const Figure& figure : figures) {
      if (figure.benchmark != benchmark) continue;
      const auto value = ValueIn(report.runs[*set], figure.benchmark, figure.counter);
      const bool met = value && (figure.atMost ? *value <= figure.goal : *value >= figure.goal);
      const std::string goal = std::string(figure.atMost ? "<= " : ">= ") + WithUnit(Number(figure.goal), figure.unit);
      Row(out, {std::string(figure.label), RunCell(report.runs, set, figure), goal, value ? (met ? "yes" : "NO") : "-",
                LoadCell(report.runs, set), RunCell(report.olderRuns, olderSet, figure),
                LoadCell(report.olderRuns, olderSet)});
    }
    out << "  where it went: " << Breakdown(report.runs, set, benchmark);
    if (olderSet) out << "; " << older << ": " << Breakdown(report.olderRuns, olderSet, benchmark);
    out << "\n";
  }
}

// Missed goals and moved figures do not affect the exit code; it is 0 once the report has been
// printed.
int FigureReportMain(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  FigureReport report;
  // Where the next file name goes. It is null until --runs or --older appears, so a file named
  // before either is refused as an unexpected argument.
  std::vector<RunSet>* into = nullptr;
  std::string readme;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An option that takes a value is recognised only when one follows; `++i` consumes it, so it
    // is not read again as a file.
    if (argument == "--readme" && i + 1 < arguments.size()) {
      readme = arguments[++i];
    } else if (argument == "--older" && i + 1 < arguments.size()) {
      report.olderName = arguments[++i];
      into = &report.olderRuns;
    } else if (argument == "--median-runs") {
      report.medianRuns = true;
    } else if (argument == "--runs") {
      into = &report.runs;
    } else if (into) {
      std::string error;
      std::optional<RunSet> runs = ReadRunSet(argument, error);
      // The comma operator prints the message first and then yields 2 as the return value. A
      // single unreadable file ends the report before any table is printed.
      if (!runs) return err << error << "\n", 2;
      into->push_back(std::move(*runs));
    } else {
      return err << "figure report: unexpected argument " << argument << "\n", 2;
    }
  }
  if (!readme.empty()) {
    std::ifstream in(readme);
    // Checked here because an unreadable README would otherwise look like one that states no
    // figures.
    if (!in) return err << "figure report: cannot read " << readme << "\n", 2;
    report.stated = ReadStatedFigures(in, Figures());
  }
  PrintFigureReport(Figures(), report, out);
  if (report.medianRuns) PrintMedianRuns(Figures(), report, out);
  return 0;
}

}  // namespace bench
