#pragma once
// Where objects and components live. A scene of tens of thousands of small objects made one
// allocation each and freed them one by one at the next load, and the heap spent as long
// consolidating as the game spent building. The pool hands out blocks of a few fixed sizes cut
// from large slabs, and takes them back onto a free list of their size: a load reuses the blocks
// the previous scene gave back, and the heap sees a few large allocations.
//
// Slabs are kept for the life of the process (a scene's peak is what it holds). In builds with
// the address sanitizer objects and components take the ordinary heap, so a use after free is
// still caught there.

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BUS_GAME_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BUS_GAME_ADDRESS_SANITIZER 1
#endif
#endif

namespace engine {

class BlockPool {
 public:
  /// Blocks are multiples of this many bytes; larger requests go to the ordinary heap.
  static constexpr size_t kGranule = 16;
  static constexpr size_t kLargestBlock = 1024;

  static void* Allocate(size_t bytes);
  /// `bytes` as given to `Allocate` for this block.
  static void Free(void* block, size_t bytes) noexcept;

  /// Whether objects and components take their blocks from here (not under the address sanitizer).
#ifdef BUS_GAME_ADDRESS_SANITIZER
  static constexpr bool kServesObjects = false;
#else
  static constexpr bool kServesObjects = true;
#endif
};

/// Gives a class and every class derived from it blocks from the pool.
struct PooledAllocation {
  static void* operator new(size_t bytes) {
    return BlockPool::kServesObjects ? BlockPool::Allocate(bytes) : ::operator new(bytes);
  }
  static void operator delete(void* block, size_t bytes) noexcept {
    if (BlockPool::kServesObjects)
      BlockPool::Free(block, bytes);
    else
      ::operator delete(block);  // not the sized form: clang before 17 declares it only on request
  }
  // Over-aligned classes keep the ordinary heap's aligned forms.
  static void* operator new(size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
  static void operator delete(void* block, size_t /*bytes*/, std::align_val_t align) noexcept {
    ::operator delete(block, align);
  }
};

/// The pool as a standard allocator, for the blocks the standard library makes (an object's
/// alive token), on the same terms as `PooledAllocation`.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(size_t count) { return static_cast<T*>(PooledAllocation::operator new(count * sizeof(T))); }
  void deallocate(T* block, size_t count) noexcept { PooledAllocation::operator delete(block, count * sizeof(T)); }
  friend bool operator==(const PoolAllocator&, const PoolAllocator&) { return true; }
};

}  // namespace engine
