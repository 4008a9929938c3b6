#include "Latency.h"

#include <algorithm>
#include <cmath>

namespace bench {

double Latency::QuantileUs(double fraction) const {
  if (samplesUs_.empty()) return 0;
  std::vector<double> sorted = samplesUs_;
  // Nearest rank: the smallest sample with at least `fraction` of the samples at or below it.
  size_t rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  size_t index = std::clamp<size_t>(rank, 1, sorted.size()) - 1;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
  return sorted[index];
}

}  // namespace bench
