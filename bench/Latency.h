#pragma once
// Per-operation timings, for figures that promise a median or a 99th percentile rather than a
// mean. Samples go into storage reserved up front, so timing adds no allocation to the thing
// timed.

#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

class Latency {
 public:
  explicit Latency(size_t expectedSamples) { samplesUs_.reserve(expectedSamples); }

  using Clock = std::chrono::steady_clock;
  void Add(Clock::duration elapsed) {
    samplesUs_.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
  }
  /// Times one call of `work`.
  template <class Work>
  void Time(Work&& work) {
    Clock::time_point start = Clock::now();
    work();
    Add(Clock::now() - start);
  }

  size_t Count() const { return samplesUs_.size(); }
  /// The `fraction` quantile (0.5 median, 0.99 the 99th percentile) in microseconds; 0 with no samples.
  double QuantileUs(double fraction) const;
  double MedianUs() const { return QuantileUs(0.5); }
  double P99Us() const { return QuantileUs(0.99); }

 private:
  std::vector<double> samplesUs_;
};

}  // namespace bench
