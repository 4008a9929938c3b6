#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> allocations{0};

// Stacks of watched allocations, in fixed storage: remembering must not allocate itself.
constexpr int kMaxStacks = 8;
constexpr int kMaxDepth = 24;
struct Stack {
  void* frames[kMaxDepth];
  int depth = 0;
};
Stack stacks[kMaxStacks];
int stackCount = 0;
bool watching = false;
bool inside = false;

bool StacksWanted() {
  static const bool wanted = [] {
    const char* value = std::getenv("BUS_GAME_BENCH_ALLOC_STACKS");
    if (value && *value == '1') {
      void* warmUp[1];
      backtrace(warmUp, 1);  // the first call loads the unwinder, which allocates
      return true;
    }
    return false;
  }();
  return wanted;
}

void Remember() {
  if (!watching || inside || stackCount >= kMaxStacks) return;
  inside = true;
  Stack& stack = stacks[stackCount++];
  stack.depth = backtrace(stack.frames, kMaxDepth);
  inside = false;
}

}  // namespace

namespace bench {

size_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void WatchAllocations() {
  stackCount = 0;
  watching = StacksWanted();
}

void StopWatchingAllocations(bool print) {
  watching = false;
  if (!print) return;
  for (int i = 0; i < stackCount; ++i) {
    std::fprintf(stderr, "allocation %d of the watched stretch:\n", i + 1);
    backtrace_symbols_fd(stacks[i].frames, stacks[i].depth, STDERR_FILENO);
  }
}

}  // namespace bench

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Remember();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
