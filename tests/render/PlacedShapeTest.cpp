// A shape placed on its object draws exactly as the same shape on a child object of its own
// would: same model matrix and scale, to the bit, under any pose of the object above it.

#include <gtest/gtest.h>

#include <cstring>

#include "content/looks/SceneKit.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "render/PartPose.h"

namespace render::testing {
namespace {

using engine::Vec3;

struct PoseCase {
  const char* name;
  Vec3 position, degrees, scale;
};

/// The model matrix the renderer gives `object`: its ancestors' local poses multiplied down.
Matrix4 WorldOf(const engine::Object& object) {
  Matrix4 local;
  EXPECT_TRUE(PosePart(object, {}, local));
  return object.Parent() ? WorldOf(*object.Parent()) * local : local;
}

bool SameBits(const Matrix4& a, const Matrix4& b) { return std::memcmp(a.Data(), b.Data(), 16 * sizeof(float)) == 0; }

TEST(PlacedShape, DrawsAsItsOwnChildObjectWouldToTheBit) {
  const PoseCase cases[] = {
      {"at rest", {}, {}, {1, 1, 1}},
      {"moved and turned", {12.5f, 0.5f, -40.25f}, {0, 37, 0}, {1, 1, 1}},
      {"tipped on every axis", {-3, 2, 7}, {90, 0, 45}, {1, 1, 1}},
      {"scaled unevenly", {100, 0, 100}, {10, 200, -30}, {1.0f / 14, 1, 0.5f}},
  };
  engine::Engine engine({.seed = 1});
  content::SceneKit kit(engine);
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Object& root = kit.Make("root", nullptr, {1, 2, 3}, 30);
    engine::Object& prop = kit.Make("prop", &root, c.position);
    prop.GetTransform().SetLocalEulerAngles(c.degrees);
    prop.GetTransform().SetLocalScale(c.scale);
    const Vec3 centre{0.4f, 1.17f, -0.3f}, size{0.2f, 0.34f, 1.6f};
    engine::MeshRenderer& child = kit.Mesh("Foot", prop, engine::MeshShape::Box, centre, size, {1, 0, 0, 1});
    engine::MeshRenderer& placed = kit.Part("Foot", prop, engine::MeshShape::Box, centre, size, {1, 0, 0, 1});

    const MeshPose draw = PlaceMesh(placed, WorldOf(prop), prop.GetTransform().LossyScale());
    EXPECT_TRUE(SameBits(draw.model, WorldOf(child.GetObject())));
    const Vec3 childScale = child.GetObject().GetTransform().LossyScale();
    EXPECT_EQ(std::memcmp(&draw.scale, &childScale, sizeof(Vec3)), 0);
    EXPECT_EQ(placed.material.name, child.material.name);
    EXPECT_EQ(placed.material.pattern, child.material.pattern);

    // A shape that is not placed draws at its object's own pose.
    const MeshPose own = PlaceMesh(child, WorldOf(child.GetObject()), childScale);
    EXPECT_TRUE(SameBits(own.model, WorldOf(child.GetObject())));
  }
}

}  // namespace
}  // namespace render::testing
