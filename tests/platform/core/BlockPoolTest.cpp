// The pool that objects and components live in: every block is its own, aligned, of the size
// asked for, and a block given back is the next one handed out for its size.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/BlockPool.h"

namespace {

using engine::BlockPool;

TEST(BlockPool, BlocksAreDistinctAlignedAndWholeForEverySize) {
  for (size_t bytes : {size_t{1}, size_t{16}, size_t{17}, size_t{200}, BlockPool::kLargestBlock,
                       BlockPool::kLargestBlock + 1, size_t{5000}}) {
    SCOPED_TRACE(bytes);
    std::vector<unsigned char*> blocks;
    std::set<unsigned char*> distinct;
    // More than one slab holds for the smallest sizes.
    for (int n = 0; n < 20000; ++n) {
      auto* block = static_cast<unsigned char*>(BlockPool::Allocate(bytes));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % BlockPool::kGranule, 0u);
      std::memset(block, n & 0xff, bytes);
      blocks.push_back(block);
      distinct.insert(block);
    }
    EXPECT_EQ(distinct.size(), blocks.size());
    // No block was written over by another.
    for (size_t n = 0; n < blocks.size(); ++n) {
      ASSERT_EQ(blocks[n][0], n & 0xff);
      ASSERT_EQ(blocks[n][bytes - 1], n & 0xff);
    }
    for (unsigned char* block : blocks) BlockPool::Free(block, bytes);
  }
}

TEST(BlockPool, AGivenBackBlockIsReusedForItsSizeOnly) {
  void* first = BlockPool::Allocate(48);
  BlockPool::Free(first, 40);  // the same size class as 48
  void* other = BlockPool::Allocate(100);
  EXPECT_NE(other, first);
  void* again = BlockPool::Allocate(33);
  EXPECT_EQ(again, first);
  BlockPool::Free(other, 100);
  BlockPool::Free(again, 33);
  BlockPool::Free(nullptr, 48);  // nothing to give back
}

// Each thread has lists of its own: blocks handed out at the same time on two threads are never
// the same, a block may be given back on another thread than its own, and the blocks of a
// thread that ended serve the next one.
TEST(BlockPool, ThreadsShareNoBlockAndPassTheirBlocksOn) {
  constexpr int kBlocks = 20000;
  auto fill = [](std::vector<unsigned char*>& blocks, unsigned char mark) {
    for (int n = 0; n < kBlocks; ++n) {
      auto* block = static_cast<unsigned char*>(BlockPool::Allocate(32));
      std::memset(block, mark, 32);
      blocks.push_back(block);
    }
  };
  std::vector<unsigned char*> first, second;
  std::thread one([&] { fill(first, 1); });
  std::thread two([&] { fill(second, 2); });
  one.join();
  two.join();
  for (unsigned char* block : first) ASSERT_EQ(block[31], 1);
  for (unsigned char* block : second) ASSERT_EQ(block[31], 2);
  std::set<unsigned char*> distinct(first.begin(), first.end());
  distinct.insert(second.begin(), second.end());
  EXPECT_EQ(distinct.size(), 2u * kBlocks);
  for (unsigned char* block : first) BlockPool::Free(block, 32);
  std::thread([&] {
    for (unsigned char* block : second) BlockPool::Free(block, 32);
  }).join();

  void* ended = nullptr;
  std::thread([&] {
    ended = BlockPool::Allocate(500);
    BlockPool::Free(ended, 500);
  }).join();
  void* next = nullptr;
  std::thread([&] {
    next = BlockPool::Allocate(500);
    BlockPool::Free(next, 500);
  }).join();
  EXPECT_EQ(next, ended);
}

}  // namespace
