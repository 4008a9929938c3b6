#include "TableReporter.h"

namespace bench {

namespace {

double MicrosecondsPerUnit(benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond:
      return 1e-3;
    case benchmark::kMicrosecond:
      return 1;
    case benchmark::kMillisecond:
      return 1e3;
    case benchmark::kSecond:
      return 1e6;
  }
  return 1;
}

}  // namespace

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // Repetition summaries (mean, median, ...) would shadow the runs they summarise.
    if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
    MeasuredRun measured{run.benchmark_name(), {}};
    for (const auto& [name, counter] : run.counters) measured.counters[name] = counter.value;
    measured.counters[std::string(kRealTimeUs)] = run.GetAdjustedRealTime() * MicrosecondsPerUnit(run.time_unit);
    measured_.push_back(std::move(measured));
  }
}

}  // namespace bench
