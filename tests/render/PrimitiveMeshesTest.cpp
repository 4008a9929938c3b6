// The world is drawn with back faces culled: every triangle of a shape must wind the same way
// seen from outside, or parts of the world vanish.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "render/PrimitiveMeshes.h"

namespace render::testing {
namespace {

using engine::Vec3;

TEST(DesktopPrimitiveWinding, EveryFaceWindsTheSameWaySeenFromOutside) {
  PrimitiveRanges ranges{};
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
      {"cylinder, medium", PrimitiveMeshes::MeshFor(engine::MeshShape::Cylinder, 1), false, {}},
      {"cylinder, low", PrimitiveMeshes::MeshFor(engine::MeshShape::Cylinder, 2), false, {}},
      {"sphere, medium", PrimitiveMeshes::MeshFor(engine::MeshShape::Sphere, 1), false, {}},
      {"sphere, low", PrimitiveMeshes::MeshFor(engine::MeshShape::Sphere, 2), false, {}},
      {"cone, medium", PrimitiveMeshes::MeshFor(engine::MeshShape::Cone, 1), false, {}},
      {"cone, low", PrimitiveMeshes::MeshFor(engine::MeshShape::Cone, 2), false, {}},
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

TEST(DesktopPrimitiveIndices, IndexedShapesDrawTheSameTrianglesInOrderWithFewerVertices) {
  PrimitiveRanges ranges{};
  const std::vector<PrimitiveVertex> corners = WithFaceNormals(BuildPrimitiveVertices(ranges));
  const IndexedPrimitives indexed = IndexPrimitives(corners, ranges);
  size_t vertexBudget = 0;
  for (size_t shape = 0; shape < ranges.size(); ++shape) {
    SCOPED_TRACE(shape);
    // Every triangle with an area, in order, with its corners' places and face normals.
    std::vector<const PrimitiveVertex*> expected;
    for (GLint i = ranges[shape].first; i + 2 < ranges[shape].first + ranges[shape].count; i += 3) {
      const PrimitiveVertex* t = &corners[static_cast<size_t>(i)];
      if (Vec3::Cross(t[1].position - t[0].position, t[2].position - t[0].position).Length() < 1e-9f) continue;
      expected.insert(expected.end(), {t, t + 1, t + 2});
    }
    const MeshRange range = indexed.ranges[shape];
    ASSERT_EQ(static_cast<size_t>(range.count), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      const uint16_t index = indexed.indices[static_cast<size_t>(range.first) + k];
      ASSERT_LT(index, indexed.vertices.size());
      EXPECT_EQ(indexed.vertices[index].position, expected[k]->position) << k;
      EXPECT_EQ(indexed.vertices[index].normal, expected[k]->normal) << k;
    }
    vertexBudget += static_cast<size_t>(ranges[shape].count);
  }
  EXPECT_LT(indexed.vertices.size(), vertexBudget);
  // The sphere's pole rows were half empty triangles.
  const size_t sphere = static_cast<size_t>(engine::MeshShape::Sphere);
  EXPECT_LT(indexed.ranges[sphere].count, ranges[sphere].count);
  // A box is four corners a face.
  const MeshRange box = indexed.ranges[static_cast<size_t>(engine::MeshShape::Box)];
  std::set<uint16_t> boxVertices(indexed.indices.begin() + box.first, indexed.indices.begin() + box.first + box.count);
  EXPECT_EQ(box.count, 36);
  EXPECT_EQ(boxVertices.size(), 24u);
}

TEST(DesktopPrimitiveDetail, EachCoarserMeshOfARoundShapeHasFewerTrianglesAndKeepsItsOutline) {
  PrimitiveRanges ranges{};
  const std::vector<Vec3> vertices = BuildPrimitiveVertices(ranges);
  for (engine::MeshShape shape : {engine::MeshShape::Cylinder, engine::MeshShape::Sphere, engine::MeshShape::Cone}) {
    SCOPED_TRACE(static_cast<int>(shape));
    std::set<size_t> meshes;
    for (int detail = 0; detail < PrimitiveMeshes::kDetailLevels; ++detail) {
      const size_t mesh = PrimitiveMeshes::MeshFor(shape, detail);
      meshes.insert(mesh);
      ASSERT_LT(mesh, ranges.size());
      const MeshRange range = ranges[mesh];
      if (detail > 0) {
        EXPECT_LT(range.count, ranges[PrimitiveMeshes::MeshFor(shape, detail - 1)].count);
      }
      // Within the unit primitive, touching its top, its bottom and its side, so the level does not
      // change the shape's size.
      float top = -1, bottom = 1, side = 0;
      for (GLint i = range.first; i < range.first + range.count; ++i) {
        const Vec3 v = vertices[static_cast<size_t>(i)];
        EXPECT_LE(std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}), 0.5f + 1e-5f);
        top = std::max(top, v.y), bottom = std::min(bottom, v.y), side = std::max(side, v.x);
      }
      EXPECT_NEAR(top, 0.5f, 1e-5f);
      EXPECT_NEAR(bottom, -0.5f, 1e-5f);
      EXPECT_NEAR(side, 0.5f, 1e-5f);
    }
    EXPECT_EQ(meshes.size(), static_cast<size_t>(PrimitiveMeshes::kDetailLevels));
    // Past the coarsest level, the coarsest.
    EXPECT_EQ(PrimitiveMeshes::MeshFor(shape, 9), PrimitiveMeshes::MeshFor(shape, PrimitiveMeshes::kDetailLevels - 1));
  }
  EXPECT_EQ(PrimitiveMeshes::MeshFor(engine::MeshShape::Box, 2), static_cast<size_t>(engine::MeshShape::Box));
}

}  // namespace
}  // namespace render::testing
