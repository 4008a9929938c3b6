// Runs the benchmarks (Google Benchmark's usual flags apply) and ends with the table of every
// figure against its goal.

#include <benchmark/benchmark.h>

#include <iostream>

#include "Figures.h"
#include "TableReporter.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::PrintFigureTable(bench::Figures(), reporter.Measured(), std::cout);
  benchmark::Shutdown();
  return 0;
}
