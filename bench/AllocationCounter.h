#pragma once
// Counts heap allocations made by this process, so a benchmark can show how many a frame makes.
// With BUS_GAME_BENCH_ALLOC_STACKS=1 in the environment, a benchmark can also ask where the
// allocations of a stretch of code came from.

#include <cstddef>

namespace bench {

/// Allocations since the program started.
size_t AllocationCount();

/// Starts remembering the call stacks of the next few allocations (when the environment asks).
void WatchAllocations();
/// Stops remembering; with `print`, writes the stacks remembered since WatchAllocations to stderr.
void StopWatchingAllocations(bool print);

}  // namespace bench
