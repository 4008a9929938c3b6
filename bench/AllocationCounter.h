#pragma once
// Counts heap allocations made by this process, so a benchmark can show how many a frame makes.

#include <cstddef>

namespace bench {

/// Allocations since the program started.
size_t AllocationCount();

}  // namespace bench
