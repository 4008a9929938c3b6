// The watcher's free camera: it starts looking where the view shown looked, circling what that
// view followed and going along with it until moved off; it turns round that point, moves across
// the level with it, comes no nearer or further than its limits, and never goes under the ground.

#include <gtest/gtest.h>

#include <cmath>

#include "runner/FreeCamera.h"

namespace runner {
namespace {

void ExpectNear(engine::Vec3 got, engine::Vec3 want, float within = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, within);
  EXPECT_NEAR(got.y, want.y, within);
  EXPECT_NEAR(got.z, want.z, within);
}

float Length(engine::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

TEST(FreeCameraTest, StartsWhereTheViewShownStoodCirclingWhatItFollowed) {
  FreeCamera camera;
  const engine::Vec3 eye{4, 10, -9}, bus{16, 2, 5};
  camera.StartAt(eye, (bus - eye).Normalized(), bus);
  ExpectNear(camera.Position(), eye);
  ExpectNear(camera.Pivot(), bus);
  ExpectNear(camera.Rotation() * engine::Vec3::Forward(), (bus - eye).Normalized());

  // It goes along with the bus, keeping its distance and bearing, until it is moved off.
  EXPECT_TRUE(camera.Following());
  camera.Follow(bus + engine::Vec3{0, 0, 10});
  ExpectNear(camera.Position(), eye + engine::Vec3{0, 0, 10});
  camera.Fly(0, 1, 0, 0.1f);
  EXPECT_FALSE(camera.Following());
  const engine::Vec3 put = camera.Position();
  camera.Follow(bus);
  ExpectNear(camera.Position(), put);

  // From the driver's seat the bus is around the eye: it stands back behind the bus and above.
  FreeCamera seat;
  seat.StartAt(bus + engine::Vec3{0, 0.5f, 4}, engine::Vec3::Forward(), bus);
  ExpectNear(seat.Pivot(), bus);
  EXPECT_NEAR(seat.Distance(), FreeCamera::kStandBack, 1e-3f);
  EXPECT_LT(seat.Position().z, bus.z - 10) << "behind the bus";
  EXPECT_GT(seat.Position().y, bus.y + 4) << "above it";
  EXPECT_TRUE(seat.Following());
}

TEST(FreeCameraTest, OrbitsRoundThePointAndMovesWithItAcrossTheGround) {
  FreeCamera camera;
  camera.StartAt({0, 10, -20}, engine::Vec3{0, -10, 20}.Normalized(), engine::Vec3{0, 0, 0});
  const float distance = camera.Distance();
  camera.Orbit(90 / FreeCamera::kOrbitDegrees, 0);  // a quarter turn
  ExpectNear(camera.Pivot(), {0, 0.5f, 0}, 0.6f);
  EXPECT_NEAR(Length(camera.Position() - camera.Pivot()), distance, 1e-3f);
  EXPECT_NEAR(camera.Position().x, -20, 0.6f) << "a quarter turn right round the point";

  // W goes ahead across the ground whatever the pitch; the eye keeps its height.
  const engine::Vec3 before = camera.Position();
  camera.Fly(1, 0, 0, 1);
  ExpectNear(camera.Position(), before + engine::Vec3{FreeCamera::kFlySpeed, 0, 0});

  // Two fingers dragged down pull the level towards the eye: it goes ahead.
  const engine::Vec3 panned = camera.Pivot();
  camera.Pan(0, 100);
  EXPECT_GT(camera.Pivot().x, panned.x);
  EXPECT_NEAR(camera.Pivot().y, panned.y, 1e-3f);
}

TEST(FreeCameraTest, StaysAboveTheGroundAndWithinItsReach) {
  struct Case {
    const char* name;
    float up, dy, notches;  ///< a second's flight down or up, then a drag, then the wheel
    float lowestEye;        ///< the eye stands at least this high
    float distance;         ///< and this far from the point; 0: unchanged
  };
  const Case cases[] = {
      {"flown down into the ground", -1, 0, 0, FreeCamera::kLowestEye, 0},
      {"turned under the point", 0, -5000, 0, FreeCamera::kLowestEye, 0},
      {"turned over the top", 0, 5000, 0, FreeCamera::kLowestEye, 0},
      {"wheeled far in", 0, 0, 100, FreeCamera::kLowestEye, FreeCamera::kNearest},
      {"wheeled far out", 0, 0, -100, FreeCamera::kLowestEye, FreeCamera::kFurthest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreeCamera camera;
    camera.StartAt({0, 2, -10}, engine::Vec3::Forward(), engine::Vec3{0, 2, 0});
    camera.Fly(0, 0, c.up, 1);
    camera.Orbit(0, c.dy);
    camera.Zoom(c.notches);
    EXPECT_GE(camera.Position().y, c.lowestEye - 1e-3f);
    EXPECT_GE(camera.Pivot().y, FreeCamera::kLowestEye - 1e-3f);
    const engine::Vec3 look = camera.Rotation() * engine::Vec3::Forward();
    const float pitch = std::asin(-look.y) * 57.2957795f;
    EXPECT_GE(pitch, FreeCamera::kLowestPitch - 0.01f);
    EXPECT_LE(pitch, FreeCamera::kHighestPitch + 0.01f);
    if (c.distance > 0) {
      EXPECT_NEAR(camera.Distance(), c.distance, 1e-3f);
    }
  }
}

}  // namespace
}  // namespace runner
