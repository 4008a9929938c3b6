// The ground round the paved city: four pieces that cover the ring between the hole and the
// square's edge once each and never reach into the hole.

#include <gtest/gtest.h>

#include <cmath>

#include "content/data/WorldGeometry.h"

namespace content {
namespace {

float BoxArea(const Box& box) { return box.size.x * box.size.z; }

bool Overlap(const Box& a, const Box& b) {
  return std::abs(a.position.x - b.position.x) < (a.size.x + b.size.x) / 2 - 1e-3f &&
         std::abs(a.position.z - b.position.z) < (a.size.z + b.size.z) / 2 - 1e-3f;
}

TEST(FrameAround, CoversTheRingOnceAndLeavesTheHoleOut) {
  struct Case {
    Area hole;
    float half;
    size_t pieces;
    float ringArea;
  };
  const Case cases[] = {
      {{-10, -10, 10, 10}, 20, 4, 40 * 40 - 20 * 20},  // centred
      {{-30, -5, 10, 15}, 20, 3, 40 * 40 - 30 * 20},   // through the west side: no west piece
      {{-25, -25, 25, 25}, 20, 0, 0},                  // the hole is all of it
  };
  for (const Case& c : cases) {
    const auto frame = FrameAround(c.hole, c.half);
    ASSERT_EQ(frame.size(), c.pieces);
    float area = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
      area += BoxArea(frame[i]);
      const Box holeBox{{(c.hole.minX + c.hole.maxX) / 2, 0, (c.hole.minZ + c.hole.maxZ) / 2},
                        {c.hole.maxX - c.hole.minX, 0, c.hole.maxZ - c.hole.minZ},
                        0};
      EXPECT_FALSE(Overlap(frame[i], holeBox)) << "piece " << i;
      for (size_t j = i + 1; j < frame.size(); ++j) EXPECT_FALSE(Overlap(frame[i], frame[j])) << i << " and " << j;
    }
    EXPECT_FLOAT_EQ(area, c.ringArea);
  }
}

}  // namespace
}  // namespace content
