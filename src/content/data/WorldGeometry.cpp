/*
 * Derives the city's road lines and buildings from a few world sizes, builds boxes round an area,
 * and answers distance and overlap questions on the ground plane. The road lines are the base:
 * both the buildings and the distance to a road are worked out from them, so a change there moves
 * both. Nothing is stored or random, so equal input gives equal geometry. Overlap tests turn the
 * point into the box's own frame, which reduces a turned box to two comparisons.
 */
#include "content/data/WorldGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FloatMath.h"

namespace content {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

/// The point in the box's own ground frame (x right, z forward).
engine::Vec3 ToBoxFrame(const Box& box, engine::Vec3 point) {
  // With a yaw of 90, a point 2 units along +x from the centre becomes x = 0, z = 2, so it is
  // measured against the box's z size.
  const float dx = point.x - box.position.x, dz = point.z - box.position.z;
  const float c = engine::Cos(box.yaw * kDegToRad), s = engine::Sin(box.yaw * kDegToRad);
  // Yaw turns +z towards +x (left-handed, y up).
  return {dx * c - dz * s, 0, dx * s + dz * c};
}

}  // namespace

std::vector<float> CityRoadLines(const WorldData& world) {
  std::vector<float> lines;
  // Four blocks of 50 start at -100 and give the five lines -100, -50, 0, 50 and 100.
  const float first = -0.5f * world.cityBlocks * world.cityBlockSize;
  for (int k = 0; k <= world.cityBlocks; ++k) lines.push_back(first + k * world.cityBlockSize);
  return lines;
}

std::vector<Box> CityBuildings(const WorldData& world) {
  std::vector<Box> buildings;
  const std::vector<float> lines = CityRoadLines(world);
  const float inset = world.cityRoadWidth / 2 + world.citySidewalk;
  const float yard = 4;
  // What is left of a block after the inset on both sides and one yard is shared by two lots. A
  // block of 60 with road 10 and sidewalk 3 has an inset of 8 and lots of 20: they span 8 to 28
  // and 32 to 52 from the road line.
  const float lot = (world.cityBlockSize - 2 * inset - yard) / 2;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    for (size_t j = 0; j + 1 < lines.size(); ++j) {
      // q % 2 picks the lot along x and q / 2 the lot along z.
      for (int q = 0; q < 4; ++q) {
        const float cx = lines[i] + inset + lot / 2 + (q % 2) * (lot + yard);
        const float cz = lines[j] + inset + lot / 2 + (q / 2) * (lot + yard);
        // Heights vary by lot so the skyline is not a flat slab; fixed, so every run looks the same.
        const float height = 12 + static_cast<float>((i * 7 + j * 13 + q * 5) % 6) * 6;
        buildings.push_back({{cx, height / 2, cz}, {lot, height, lot}, 0});
      }
    }
  }
  return buildings;
}

float WorldHalfExtent(const WorldData& world, Mode mode) {
  // The outermost road lines lie on the edge of the blocks, so a road width is added beyond them.
  if (mode == Mode::City) return 0.5f * world.cityBlocks * world.cityBlockSize + world.cityRoadWidth;
  return world.offroadSize / 2;
}

float GroundHalfExtent(const WorldData& world, Mode mode) {
  return WorldHalfExtent(world, mode) + (mode == Mode::City ? 100.0f : 150.0f);
}

std::vector<Box> EdgeBoxes(const Area& area, float piece, float depth, float low, float high) {
  std::vector<Box> boxes;
  // Steps through five evenly spaced heights; box 0 gets three quarters of the way from low to
  // high, box 1 gets low.
  auto height = [&](size_t n) { return low + (high - low) * static_cast<float>((n * 7 + 3) % 5) / 4; };
  // Along x the sides reach over the corners; along z they stop at them.
  auto side = [&](float from, float to, bool alongX, float at) {
    const float span = to - from;
    // Rounding up keeps pieces no longer than asked while they fill the side exactly: a span of
    // 100 with piece 30 gives 4 pieces of 25.
    const int count = std::max(1, static_cast<int>(std::ceil(span / piece)));
    const float length = span / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
      const float centre = from + length * (static_cast<float>(i) + 0.5f);
      // Taken before the push, this is the new box's index over all sides, so the height pattern
      // runs on from one side to the next.
      const float h = height(boxes.size());
      if (alongX)
        boxes.push_back({{centre, h / 2, at}, {length, h, depth}, 0});
      else
        boxes.push_back({{at, h / 2, centre}, {depth, h, length}, 0});
    }
  };
  side(area.minX - depth, area.maxX + depth, true, area.minZ - depth / 2);
  side(area.minX - depth, area.maxX + depth, true, area.maxZ + depth / 2);
  side(area.minZ, area.maxZ, false, area.minX - depth / 2);
  side(area.minZ, area.maxZ, false, area.maxX + depth / 2);
  return boxes;
}

std::vector<Box> FrameAround(const Area& hole, float half) {
  // Clamping keeps the pieces within the square. A hole wholly outside shrinks to nothing, and the
  // pieces then cover the whole square.
  const float minX = std::clamp(hole.minX, -half, half), maxX = std::clamp(hole.maxX, -half, half);
  const float minZ = std::clamp(hole.minZ, -half, half), maxZ = std::clamp(hole.maxZ, -half, half);
  std::vector<Box> pieces;
  auto add = [&pieces](float x0, float z0, float x1, float z1) {
    if (x1 > x0 && z1 > z0) pieces.push_back({{(x0 + x1) / 2, 0, (z0 + z1) / 2}, {x1 - x0, 0, z1 - z0}, 0});
  };
  // Two strips take the full width and the other two only fill the hole's z range, so no pieces
  // overlap.
  add(-half, -half, half, minZ);
  add(-half, maxZ, half, half);
  add(-half, minZ, minX, maxZ);
  add(maxX, minZ, half, maxZ);
  return pieces;
}

Area Grown(const Area& area, float by) { return {area.minX - by, area.minZ - by, area.maxX + by, area.maxZ + by}; }

float DistanceToRoad(const WorldData& world, engine::Vec3 point) {
  const std::vector<float> lines = CityRoadLines(world);
  const float lo = lines.front() - world.cityRoadWidth / 2, hi = lines.back() + world.cityRoadWidth / 2;
  // This value comes back for a point beyond the grid along both x and z, where no road runs
  // alongside.
  float best = 1e9f;
  for (float line : lines) {
    if (point.z >= lo && point.z <= hi) best = std::min(best, std::fabs(point.x - line));
    if (point.x >= lo && point.x <= hi) best = std::min(best, std::fabs(point.z - line));
  }
  return best;
}

bool InsideBox(const Box& box, engine::Vec3 point, float margin) {
  const engine::Vec3 local = ToBoxFrame(box, point);
  // The margin moves the sides straight out, so corners stay square and a point on the widened
  // edge counts as inside.
  return std::fabs(local.x) <= box.size.x / 2 + margin && std::fabs(local.z) <= box.size.z / 2 + margin;
}

bool SegmentTouchesBox(engine::Vec3 a, engine::Vec3 b, const Box& box, float margin) {
  // Sampling at a fraction of the margin is exact enough for the ground plan and stays simple.
  const float length = GroundDistance(a, b);
  // At least one step avoids dividing by zero when both ends coincide. For a margin of 0.4 the
  // spacing is at most 0.5, so a 10 unit walk takes 20 steps and 21 tests.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(0.5f, margin * 0.5f))));
  for (int i = 0; i <= steps; ++i)
    if (InsideBox(box, engine::Vec3::Lerp(a, b, static_cast<float>(i) / steps), margin)) return true;
  return false;
}

float GroundDistance(engine::Vec3 a, engine::Vec3 b) { return engine::Hypot(a.x - b.x, a.z - b.z); }

}  // namespace content
