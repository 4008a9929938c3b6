#pragma once
// The usual console output, and beside it a record of every run for the figure table.

#include <benchmark/benchmark.h>

#include <vector>

#include "Figures.h"

namespace bench {

class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  const std::vector<MeasuredRun>& Measured() const { return measured_; }

 private:
  std::vector<MeasuredRun> measured_;
};

}  // namespace bench
