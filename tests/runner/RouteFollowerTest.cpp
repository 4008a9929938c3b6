#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "runner/RouteFollower.h"

namespace runner {
namespace {

using engine::Vec3;

float DistanceToLine(Vec3 p, const std::vector<Vec3>& line) {
  float best = INFINITY;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    Vec3 a = line[i], ab = line[i + 1] - a;
    float t = std::clamp(Vec3::Dot(p - a, ab) / ab.SqrLength(), 0.0f, 1.0f);
    best = std::min(best, Vec3::Distance(p, a + ab * t));
  }
  return best;
}

struct Drive {
  std::string name;
  std::vector<Vec3> route;
  float startYaw;
};

// The follower drives the game's own vehicle through the player's pedals.
TEST(RouteFollower, DrivesTheVehicleAlongTheLineAndStopsAtItsEnd) {
  const std::vector<Drive> drives = {
      {"straight", {{0, 0, 0}, {0, 0, 120}}, 0},
      {"right angle to the right", {{0, 0, 0}, {0, 0, 60}, {50, 0, 60}}, 0},
      {"right angle to the left", {{0, 0, 0}, {0, 0, 60}, {-50, 0, 60}}, 0},
      {"s bend", {{0, 0, 0}, {0, 0, 40}, {30, 0, 70}, {30, 0, 110}, {0, 0, 140}}, 0},
      {"starts facing away", {{0, 0, 0}, {0, 0, -50}, {-20, 0, -90}}, 0},
  };
  for (const Drive& drive : drives) {
    SCOPED_TRACE(drive.name);
    engine::Engine engine;
    engine::Object& bus = engine.Tree().CreateObject("Bus");
    bus.GetTransform().SetRotation(engine::Quat::Euler(0, drive.startYaw, 0));
    bus.AddComponent<engine::Rigidbody>();
    auto& vehicle = bus.AddComponent<engine::VehicleController>();
    vehicle.canControl = true;
    RouteFollower follower;
    follower.SetRoute(drive.route);
    float worstOffLine = 0;
    int frame = 0;
    for (; frame < 60 * 90; ++frame) {
      // The lock as the bus has it at its speed now, as the built-in player reads it.
      VehicleLimits limits{vehicle.topSpeed, vehicle.wheelBase, vehicle.SteerLockAt(vehicle.ForwardSpeed()),
                           vehicle.brakeDeceleration};
      engine::Transform& pose = bus.GetTransform();
      Vec3 forward = pose.Rotation() * Vec3::Forward();
      Pedals pedals = follower.Follow({pose.Position(), {forward.x, 0, forward.z}, vehicle.ForwardSpeed()}, limits);
      engine.GetInput().SetDriving({pedals.throttle, pedals.brake, pedals.steer});
      engine.Frame(1.0f / 60);
      if (follower.Remaining() > 8) worstOffLine = std::max(worstOffLine, DistanceToLine(pose.Position(), drive.route));
      if (follower.Remaining() < RouteFollower::kArrivedWithin && std::fabs(vehicle.ForwardSpeed()) < 0.5f) break;
    }
    EXPECT_LT(frame, 60 * 90) << "never came to rest at the end";
    EXPECT_LT(Vec3::Distance(bus.GetTransform().Position(), drive.route.back()), 4.0f);
    // Facing away, the first turn swings wide; otherwise it keeps to the line, but for the
    // corner a bus's turning circle (about 18 units across at a crawl) cuts off a square turn.
    EXPECT_LT(worstOffLine, drive.name == "starts facing away" ? 22.0f : 7.0f);
  }
}

// Something solid stands on the line 25 units ahead. A wall across the whole way stops the bus,
// which backs off and tries again either side, never through it; a car standing in the bus's
// lane is got round beside the line.
TEST(RouteFollower, BacksOffWhatStopsItAndGetsRoundItIfThereIsRoom) {
  struct Case {
    const char* what;
    Vec3 size;
    bool getsBy;
  };
  for (const Case& c :
       {Case{"a wall across the way", {30, 4, 1}, false}, Case{"a car in the lane", {2.4f, 2.4f, 5}, true}}) {
    engine::Engine engine;
    engine::Object& obstacle = engine.Tree().CreateObject("obstacle");
    obstacle.GetTransform().SetPosition({0, 0, 25});
    obstacle.AddComponent<engine::Collider>().size = c.size;
    engine::Object& bus = engine.Tree().CreateObject("Bus");
    bus.AddComponent<engine::Rigidbody>();
    bus.AddComponent<engine::Collider>().size = {3, 3, 11};
    auto& vehicle = bus.AddComponent<engine::VehicleController>();
    vehicle.canControl = true;
    RouteFollower follower;
    follower.SetRoute({{0, 0, 0}, {0, 0, 120}});
    VehicleLimits limits{vehicle.topSpeed, vehicle.wheelBase, vehicle.maxSteerAngle, vehicle.brakeDeceleration};
    float slowest = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
      engine::Transform& pose = bus.GetTransform();
      Vec3 forward = pose.Rotation() * Vec3::Forward();
      Pedals pedals = follower.Follow({pose.Position(), {forward.x, 0, forward.z}, vehicle.ForwardSpeed()}, limits,
                                      engine.Schedule().GameTime());
      engine.GetInput().SetDriving({pedals.throttle, pedals.brake, pedals.steer});
      engine.Frame(1.0f / 60);
      slowest = std::min(slowest, vehicle.ForwardSpeed());
    }
    EXPECT_LT(slowest, -1.0f) << c.what << ": it never reversed";
    if (c.getsBy)
      EXPECT_LT(follower.Remaining(), RouteFollower::kArrivedWithin) << c.what << ": it never got round";
    else
      EXPECT_LT(bus.GetTransform().Position().z, 25.0f) << c.what;
  }
}

TEST(RouteFollower, NoRouteHoldsTheBrake) {
  RouteFollower follower;
  EXPECT_EQ(follower.Follow({}, {}), (Pedals{0, 1, 0}));
}

TEST(RouteFollower, SignedYawIsPositiveToTheRight) {
  EXPECT_NEAR(SignedYawBetween({0, 0, 1}, {1, 0, 0}), 90, 1e-4);
  EXPECT_NEAR(SignedYawBetween({0, 0, 1}, {-1, 0, 1}), -45, 1e-4);
  EXPECT_NEAR(std::fabs(SignedYawBetween({0, 0, 1}, {0, 0, -1})), 180, 1e-4);
}

// The walking controller moves along (|cos t| jx, |sin t| jy) in the body's frame, t the
// stick's angle; the stick the follower gives must walk straight at the target anyway.
TEST(JoystickToward, WalksStraightAtTheTargetWhateverTheBodyYaw) {
  for (float bodyYaw : {0.0f, 90.0f, -135.0f, 200.0f}) {
    for (Vec3 target : {Vec3{10, 0, 0}, Vec3{3, 0, 7}, Vec3{-5, 0, -2}, Vec3{0, 0, -9}, Vec3{-1, 0, 8}}) {
      SCOPED_TRACE(testing::Message() << "yaw " << bodyYaw << " target " << target.x << "," << target.z);
      engine::Quat body = engine::Quat::Euler(0, bodyYaw, 0);
      engine::Vec2 stick = JoystickToward(body, {}, target, 2);
      ASSERT_NEAR(stick.Length(), 1, 1e-4);
      float t = std::atan2(stick.y, stick.x);
      Vec3 shaped{std::fabs(std::cos(t)) * stick.x, 0, std::fabs(std::sin(t)) * stick.y};
      Vec3 walked = (body * shaped).Normalized();
      EXPECT_NEAR(Vec3::Dot(walked, target.Normalized()), 1, 1e-4);
    }
  }
  EXPECT_LT(JoystickToward({}, {}, {0, 0, 0.5f}, 2).Length(), 0.5f);  // slows near the target
  EXPECT_EQ(JoystickToward({}, {1, 0, 1}, {1, 0, 1}, 2), (engine::Vec2{}));
}

}  // namespace
}  // namespace runner
