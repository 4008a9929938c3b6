#include "platform/core/BlockPool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

namespace {

constexpr size_t kSlabBytes = size_t{256} << 10;
constexpr size_t kClasses = BlockPool::kLargestBlock / BlockPool::kGranule;

struct FreeBlock {
  FreeBlock* next;
};

/// One free list per block size, refilled a slab at a time.
class Pool {
 public:
  void* Allocate(size_t sizeClass) {
    FreeBlock*& head = free_[sizeClass];
    if (!head) Refill(sizeClass);
    FreeBlock* block = head;
    head = block->next;
    return block;
  }
  void Free(void* block, size_t sizeClass) {
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[sizeClass];
    free_[sizeClass] = freed;
  }

 private:
  void Refill(size_t sizeClass) {
    const size_t blockBytes = (sizeClass + 1) * BlockPool::kGranule;
    slabs_.push_back(std::make_unique<std::byte[]>(kSlabBytes));
    std::byte* slab = slabs_.back().get();
    for (size_t at = 0; at + blockBytes <= kSlabBytes; at += blockBytes) {
      auto* block = reinterpret_cast<FreeBlock*>(slab + at);
      block->next = free_[sizeClass];
      free_[sizeClass] = block;
    }
  }

  std::array<FreeBlock*, kClasses> free_{};
  std::vector<std::unique_ptr<std::byte[]>> slabs_;
};

// Engines may run on several threads (a second engine for a replay), and a lock on every block
// was a tenth of a large load. So each thread takes its blocks from a pool of its own; a block
// given back on another thread joins that thread's lists, which is safe because no slab is ever
// freed. A thread that ends puts its pool on the shelf for the next thread that starts, so its
// free blocks are not lost. Blocks given back after the thread's own pool went on the shelf (at
// exit) go to a pool shared under the shelf's lock.
class PoolShelf {
 public:
  Pool* Take() {
    std::lock_guard lock(mutex_);
    if (idle_.empty()) return new Pool;  // kept for the life of the process, as its slabs are
    Pool* pool = idle_.back();
    idle_.pop_back();
    return pool;
  }
  void Give(Pool* pool) {
    std::lock_guard lock(mutex_);
    idle_.push_back(pool);
  }
  template <class Use>
  auto WithSharedPool(Use use) {
    std::lock_guard lock(mutex_);
    return use(shared_);
  }

 private:
  std::mutex mutex_;
  std::vector<Pool*> idle_;
  Pool shared_;
};

PoolShelf& Shelf() {
  // Never destroyed: blocks may be given back by objects freed at exit.
  static PoolShelf* shelf = new PoolShelf;
  return *shelf;
}

// Plain values, so they can still be read after the thread's lease has ended.
thread_local Pool* threadPool = nullptr;
thread_local bool threadLeaseEnded = false;

struct PoolLease {
  PoolLease() = default;
  PoolLease(const PoolLease&) = delete;
  PoolLease& operator=(const PoolLease&) = delete;
  ~PoolLease() {
    Shelf().Give(threadPool);
    threadPool = nullptr;
    threadLeaseEnded = true;
  }
};

Pool* ThreadPool() {
  if (!threadPool && !threadLeaseEnded) {
    threadPool = Shelf().Take();
    static thread_local PoolLease lease;
  }
  return threadPool;
}

template <class Use>
auto UsePool(Use use) {
  if (Pool* pool = ThreadPool()) return use(*pool);
  return Shelf().WithSharedPool(use);
}

size_t SizeClass(size_t bytes) { return (bytes + BlockPool::kGranule - 1) / BlockPool::kGranule - 1; }

}  // namespace

void* BlockPool::Allocate(size_t bytes) {
  if (bytes > 0 && bytes <= kLargestBlock) return UsePool([&](Pool& pool) { return pool.Allocate(SizeClass(bytes)); });
  return ::operator new(bytes);
}

void BlockPool::Free(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes > 0 && bytes <= kLargestBlock) return UsePool([&](Pool& pool) { pool.Free(block, SizeClass(bytes)); });
  ::operator delete(block);
}

}  // namespace engine
