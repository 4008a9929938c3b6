// The default seed keeps the stream every recorded run was made with; other seeds, neighbours
// included, give streams of their own rather than seed 1's shifted by a few draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Random.h"

namespace engine::testing {
namespace {

std::vector<uint32_t> Draws(uint64_t seed, int count) {
  Random random(seed);
  std::vector<uint32_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(random.NextU32());
  return draws;
}

TEST(RandomTest, SeedOneKeepsItsStream) {
  EXPECT_EQ(Draws(1, 4), (std::vector<uint32_t>{2255797186u, 1545423271u, 2364347694u, 3275432985u}));
  Random reseeded(7);
  reseeded.Seed(1);
  EXPECT_EQ(reseeded.NextU32(), 2255797186u);
}

TEST(RandomTest, NeighbouringSeedsShareNoStretchOfDraws) {
  constexpr int kDraws = 64;
  const std::array<uint64_t, 6> seeds = {0, 1, 2, 3, 4'294'967'295ull, 4'294'967'294ull};
  for (uint64_t a : seeds) {
    for (uint64_t b : seeds) {
      if (a == b) continue;
      std::vector<uint32_t> first = Draws(a, kDraws), second = Draws(b, kDraws);
      // Seed b's opening draws found anywhere in seed a's stream: a shifted copy.
      auto found = std::search(first.begin(), first.end(), second.begin(), second.begin() + 4);
      EXPECT_EQ(found, first.end()) << "seed " << b << " replays seed " << a;
    }
  }
}

TEST(RandomTest, TheSameSeedGivesTheSameGame) { EXPECT_EQ(Draws(12345, 16), Draws(12345, 16)); }

}  // namespace
}  // namespace engine::testing
