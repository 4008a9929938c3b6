// A box's shadow on the ground is the hull of its corners slid along the sunlight: its area is
// the footprint plus the band the top sweeps, whatever way the box stands.

#include <gtest/gtest.h>

#include <cmath>

#include "render/ShadowFootprints.h"

namespace render::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

float Area(const std::array<Vec2, 8>& corners, size_t count) {
  float twice = 0;
  for (size_t i = 0; i < count; ++i) {
    Vec2 a = corners[i], b = corners[(i + 1) % count];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

TEST(DesktopShadowOutline, HullOfTheBoxSlidAlongTheSun) {
  struct Case {
    const char* what;
    Vec3 centre, size;
    float yawDegrees;
    Vec3 light;
    float height;
    size_t corners;
    float area;
    Vec2 someCorner;  ///< a corner the outline must have
  } cases[] = {
      {"sun overhead: the footprint", {3, 0.5f, -2}, {1, 1, 1}, 0, {0, -1, 0}, 0, 4, 1, {3.5f, -1.5f}},
      {"sun from the side: footprint and a band", {0, 2, 0}, {2, 4, 2}, 0, {1, -1, 0}, 0, 4, 12, {5, 1}},
      {"sun from a corner: a hexagon", {0, 0.5f, 0}, {1, 1, 1}, 0, {1, -1, 1}, 0, 6, 3, {1.5f, 1.5f}},
      {"turned box, sun overhead", {0, 0.5f, 0}, {1, 1, 1}, 45, {0, -1, 0}, 0, 4, 1, {0, 0.70710678f}},
      {"plane above the box's foot", {0, 0.5f, 0}, {1, 1, 1}, 0, {1, -1, 0}, 0.25f, 4, 2, {1.25f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Matrix4 model = Matrix4::Pose(c.centre, engine::Quat::Euler(0, c.yawDegrees, 0), c.size);
    std::array<Vec2, 8> corners{};
    size_t count = BoxShadowOutline(model, c.light.Normalized(), c.height, corners);
    ASSERT_EQ(count, c.corners);
    EXPECT_NEAR(Area(corners, count), c.area, 1e-3f);
    bool found = false;
    for (size_t i = 0; i < count; ++i)
      found = found ||
              (std::fabs(corners[i].x - c.someCorner.x) < 1e-3f && std::fabs(corners[i].y - c.someCorner.y) < 1e-3f);
    EXPECT_TRUE(found) << "corner " << c.someCorner.x << "," << c.someCorner.y;
  }
}

}  // namespace
}  // namespace render::testing
