#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Engine.h"

namespace {

using engine::Quat;
using engine::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectSameRotation(Quat actual, Quat expected) { EXPECT_LT(Quat::Angle(actual, expected), 0.01f); }

class Transforms : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::Object& parent = engine.Tree().CreateObject("parent");
  engine::Object& child = engine.Tree().CreateObject("child", &parent);
};

TEST_F(Transforms, WorldPoseComposesThroughTheParent) {
  parent.GetTransform().SetLocalPosition({1, 0, 0});
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  child.GetTransform().SetLocalPosition({0, 0, 2});
  ExpectNear(child.GetTransform().Position(), {3, 0, 0});
  ExpectNear(child.GetTransform().Forward(), {1, 0, 0});

  child.GetTransform().SetPosition({1, 5, -1});
  ExpectNear(child.GetTransform().LocalPosition(), {1, 5, 0});
  ExpectNear(parent.GetTransform().InverseTransformPoint(parent.GetTransform().TransformPoint({4, 5, 6})), {4, 5, 6});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseWhenAsked) {
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  child.GetTransform().SetLocalPosition({0, 0, 1});
  engine::Object& other = engine.Tree().CreateObject("other");
  other.GetTransform().SetLocalPosition({0, 0, 5});
  other.GetTransform().SetLocalEulerAngles({0, 180, 0});

  Vec3 position = child.GetTransform().Position();
  Quat rotation = child.GetTransform().Rotation();
  child.GetTransform().SetParent(&other.GetTransform(), true);
  EXPECT_EQ(child.Parent(), &other);
  ExpectNear(child.GetTransform().Position(), position);
  ExpectSameRotation(child.GetTransform().Rotation(), rotation);

  Vec3 local = child.GetTransform().LocalPosition();
  child.GetTransform().SetParent(nullptr, false);
  EXPECT_EQ(child.Parent(), nullptr);
  ExpectNear(child.GetTransform().Position(), local);

  parent.GetTransform().SetParent(&child.GetTransform());
  other.GetTransform().SetParent(&other.GetTransform());  // never under itself
  EXPECT_EQ(other.Parent(), nullptr);
}

/// The world position worked out afresh from the local poses, the way the cache must agree with.
Vec3 WalkedPosition(const engine::Transform& transform) {
  const engine::Transform* parent = transform.Parent();
  if (!parent) return transform.LocalPosition();
  Quat rotation = parent->LocalRotation();
  Vec3 scale = parent->LocalScale();
  Vec3 position = WalkedPosition(*parent);
  for (const engine::Transform* at = parent->Parent(); at; at = at->Parent()) {
    rotation = (at->LocalRotation() * rotation).Normalized();
    scale = at->LocalScale().Scaled(scale);
  }
  return position + rotation * transform.LocalPosition().Scaled(scale);
}

// The world pose is remembered between questions; every change anywhere up the chain, and a
// move to another parent, must still show in the next answer, down to the grandchild.
TEST_F(Transforms, TheRememberedWorldPoseFollowsEveryChangeUpTheChain) {
  engine::Object& grandchild = engine.Tree().CreateObject("grandchild", &child);
  engine::Object& other = engine.Tree().CreateObject("other");
  grandchild.GetTransform().SetLocalPosition({0, 1, 3});
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"the root moves",
       [&] {
         parent.GetTransform().SetLocalPosition({5, 0, -2});
       }},
      {"the root turns",
       [&] {
         parent.GetTransform().SetLocalEulerAngles({0, 30, 0});
       }},
      {"the middle one turns",
       [&] {
         child.GetTransform().Rotate({0, 1, 0}, 45);
       }},
      {"the middle one grows",
       [&] {
         child.GetTransform().SetLocalScale({2, 2, 2});
       }},
      {"the middle one is put in a world place",
       [&] {
         child.GetTransform().SetPosition({-4, 0, 9});
       }},
      {"the middle one moves to another parent", [&] { child.GetTransform().SetParent(&other.GetTransform(), false); }},
      {"the new root moves",
       [&] {
         other.GetTransform().SetLocalPosition({100, 0, 0});
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    (void)grandchild.GetTransform().Position();  // asked before the change: the remembered answer is current
    change.apply();
    ExpectNear(grandchild.GetTransform().Position(), WalkedPosition(grandchild.GetTransform()));
  }
}

// A change walks the children only while one of them may be current; each way a child becomes
// current again must let the parent's next change reach it (and its own children).
TEST_F(Transforms, AChildMadeCurrentAnyWayFollowsItsParentsNextChange) {
  engine::Object& grandchild = engine.Tree().CreateObject("grandchild", &child);
  grandchild.GetTransform().SetLocalPosition({0, 1, 3});
  engine::Transform& middle = child.GetTransform();
  struct Way {
    const char* what;
    std::function<void()> makeCurrent;
  };
  const Way ways[] = {
      {"asked for its pose", [&] { (void)middle.Position(); }},
      {"its own child asked", [&] { (void)grandchild.GetTransform().Position(); }},
      {"handed its pose worked out ahead",
       [&] {
         const engine::Transform::Pose* above = middle.ParentPose();
         const Vec3 local{2, 0, 1};
         const Quat turn = Quat::Euler(0, 20, 0);
         middle.SetLocalPose(local, turn, engine::Transform::WorldPosition(above, local),
                             engine::Transform::WorldRotation(above, turn));
       }},
  };
  float step = 0;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    (void)grandchild.GetTransform().Position();
    parent.GetTransform().SetLocalPosition({step += 1, 0, 0});  // marks all below it
    parent.GetTransform().SetLocalPosition({step += 1, 0, 0});  // nothing below is current
    way.makeCurrent();
    parent.GetTransform().SetLocalEulerAngles({0, step * 10, 0});
    ExpectNear(middle.Position(), WalkedPosition(middle));
    ExpectNear(grandchild.GetTransform().Position(), WalkedPosition(grandchild.GetTransform()));
  }
}

TEST(Rotations, EulerAnglesRoundTripInDegrees) {
  const Vec3 cases[] = {{30, 45, 0}, {0, 90, 0}, {10, 200, 30}, {350, 10, 5}, {0, 0, 0}};
  for (Vec3 angles : cases) {
    SCOPED_TRACE(::testing::Message() << angles.x << "," << angles.y << "," << angles.z);
    ExpectNear(Quat::Euler(angles).EulerAngles(), angles, 1e-3f);
  }
  ExpectNear(Quat::Euler({-30, -90, 0}).EulerAngles(), {330, 270, 0}, 1e-3f);
}

TEST(Rotations, AxesFollowTheLeftHandedYUpFrame) {
  ExpectNear(Quat::Euler({0, 90, 0}) * Vec3::Forward(), Vec3::Right());
  ExpectNear(Quat::Euler({90, 0, 0}) * Vec3::Forward(), {0, -1, 0});
  ExpectNear(Quat::Euler({0, 0, 90}) * Vec3::Right(), Vec3::Up());
  // Pitch is applied in the yawed frame: a turned bus that noses down still faces its yaw.
  ExpectNear(Quat::Euler({30, 90, 0}) * Vec3::Forward(), {0.8660254f, -0.5f, 0});
}

TEST(Rotations, LookRotationFacesTheTarget) {
  ExpectSameRotation(Quat::LookRotation(Vec3::Right()), Quat::Euler({0, 90, 0}));
  ExpectSameRotation(Quat::LookRotation({0, 0, -3}), Quat::Euler({0, 180, 0}));
  Vec3 direction = Vec3{1, -1, 2}.Normalized();
  ExpectNear(Quat::LookRotation(direction) * Vec3::Forward(), direction);
  ExpectNear(Quat::LookRotation(Vec3::Up()) * Vec3::Forward(), Vec3::Up());  // parallel to up
  ExpectSameRotation(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
}

TEST(Rotations, SlerpHitsEndpointsAndMidpoint) {
  Quat a = Quat::Euler({0, 0, 0});
  Quat b = Quat::Euler({0, 90, 0});
  ExpectSameRotation(Quat::Slerp(a, b, 0), a);
  ExpectSameRotation(Quat::Slerp(a, b, 1), b);
  ExpectSameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler({0, 45, 0}));
  ExpectSameRotation(Quat::Slerp(a, b, 2), b);  // clamped
  Quat negated{-b.x, -b.y, -b.z, -b.w};         // the same rotation: takes the short way
  ExpectSameRotation(Quat::Slerp(a, negated, 0.5f), Quat::Euler({0, 45, 0}));
}

}  // namespace
