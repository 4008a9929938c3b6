// The watcher's free camera: it starts looking where the view shown looked, flies along its view,
// turns no further than straight up or down, and never goes under the ground.

#include <gtest/gtest.h>

#include <cmath>

#include "runner/FreeCamera.h"

namespace runner {
namespace {

void ExpectNear(engine::Vec3 got, engine::Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST(FreeCameraTest, StartsAlongTheViewShownAndFliesAlongItsOwn) {
  FreeCamera camera;
  const engine::Vec3 forward = engine::Vec3{0.6f, -0.28f, 0.75f}.Normalized();
  camera.StartAt({10, 5, -3}, forward);
  ExpectNear(camera.Rotation() * engine::Vec3::Forward(), forward);
  camera.Fly(1, 0, 0, 0.5f);
  ExpectNear(camera.Position(), engine::Vec3{10, 5, -3} + forward * (FreeCamera::kFlySpeed * 0.5f));
}

TEST(FreeCameraTest, StaysAboveTheGroundAndTurnsNoFurtherThanUpOrDown) {
  struct Case {
    const char* name;
    float along, up, dy;  ///< a second's flight, then a drag
    float y, pitch;       ///< where it stands, the pitch it looks at (degrees, down positive)
  };
  const Case cases[] = {
      {"down into the ground", 0, -1, 0, FreeCamera::kLowestEye, 0},
      {"up", 0, 1, 0, 2 + FreeCamera::kFlySpeed, 0},
      {"dragged far down", 0, 0, 5000, 2, FreeCamera::kHighestPitch},
      {"dragged far up", 0, 0, -5000, 2, FreeCamera::kLowestPitch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreeCamera camera;
    camera.StartAt({0, 2, 0}, engine::Vec3::Forward());
    camera.Fly(c.along, 0, c.up, 1);
    camera.Turn(0, c.dy);
    EXPECT_NEAR(camera.Position().y, c.y, 1e-3f);
    const engine::Vec3 look = camera.Rotation() * engine::Vec3::Forward();
    EXPECT_NEAR(std::asin(-look.y) * 57.2957795f, c.pitch, 0.01f);
  }
}

}  // namespace
}  // namespace runner
