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

/// One free list per block size, refilled a slab at a time. Engines may run on several threads
/// (a second engine for a replay), so the lists are shared under one lock.
class Pool {
 public:
  void* Allocate(size_t sizeClass) {
    std::lock_guard lock(mutex_);
    FreeBlock*& head = free_[sizeClass];
    if (!head) Refill(sizeClass);
    FreeBlock* block = head;
    head = block->next;
    return block;
  }
  void Free(void* block, size_t sizeClass) {
    std::lock_guard lock(mutex_);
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

  std::mutex mutex_;
  std::array<FreeBlock*, kClasses> free_{};
  std::vector<std::unique_ptr<std::byte[]>> slabs_;
};

Pool& ThePool() {
  // Never destroyed: blocks may be given back by objects freed at exit.
  static Pool* pool = new Pool;
  return *pool;
}

size_t SizeClass(size_t bytes) { return (bytes + BlockPool::kGranule - 1) / BlockPool::kGranule - 1; }

}  // namespace

void* BlockPool::Allocate(size_t bytes) {
  if (bytes > 0 && bytes <= kLargestBlock) return ThePool().Allocate(SizeClass(bytes));
  return ::operator new(bytes);
}

void BlockPool::Free(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes > 0 && bytes <= kLargestBlock) return ThePool().Free(block, SizeClass(bytes));
  ::operator delete(block);
}

}  // namespace engine
