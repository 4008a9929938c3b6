// The world is drawn with back faces culled: every triangle of a shape must wind the same way
// seen from outside, or parts of the world vanish.

#include <gtest/gtest.h>

#include "render/PrimitiveMeshes.h"

namespace render::testing {
namespace {

using engine::Vec3;

TEST(DesktopPrimitiveWinding, EveryFaceWindsTheSameWaySeenFromOutside) {
  std::array<MeshRange, 8> ranges{};
  std::vector<Vec3> vertices = BuildPrimitiveVertices(ranges);
  struct Case {
    const char* name;
    size_t shape;
    bool flat;    ///< seen from above only: its outside is up
    Vec3 inside;  ///< a point within a solid shape
  } cases[] = {
      {"box", static_cast<size_t>(engine::MeshShape::Box), false, {}},
      {"cylinder", static_cast<size_t>(engine::MeshShape::Cylinder), false, {}},
      {"sphere", static_cast<size_t>(engine::MeshShape::Sphere), false, {}},
      {"cone", static_cast<size_t>(engine::MeshShape::Cone), false, {}},
      {"wedge", static_cast<size_t>(engine::MeshShape::Wedge), false, {0, -0.25f, 0.25f}},
      {"plane", static_cast<size_t>(engine::MeshShape::Plane), true, {}},
      {"map disc", PrimitiveMeshes::kDisc, true, {}},
  };
  for (const Case& c : cases) {
    MeshRange range = ranges[c.shape];
    ASSERT_GT(range.count, 0) << c.name;
    int wrong = 0;
    for (GLint i = range.first; i + 2 < range.first + range.count; i += 3) {
      Vec3 a = vertices[i], b = vertices[i + 1], c2 = vertices[i + 2];
      Vec3 normal = Vec3::Cross(b - a, c2 - a);
      if (normal.Length() < 1e-6f) continue;  // a cone's tip
      Vec3 outside = c.flat ? Vec3::Up() : (a + b + c2) * (1.0f / 3) - c.inside;
      // Outwards by the right-hand rule; in the game's left-handed frame that face, seen from
      // outside, winds clockwise on the screen (the front face the renderer keeps).
      if (Vec3::Dot(normal, outside) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

}  // namespace
}  // namespace render::testing
