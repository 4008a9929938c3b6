// Runs the benchmarks (Google Benchmark's usual flags apply) and ends with the table of every
// figure against its goal. With `--report` first it runs nothing and prints the table of runs
// saved before (see FigureReport.h), as bench/run does after three runs.

#include <benchmark/benchmark.h>

#include <iostream>
#include <string>
#include <vector>

#include "FigureReport.h"
#include "Figures.h"
#include "TableReporter.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--report")
    return bench::FigureReportMain(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::PrintFigureTable(bench::Figures(), reporter.Measured(), std::cout);
  benchmark::Shutdown();
  return 0;
}
