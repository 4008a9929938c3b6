#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/MemoryStore.h"
#include "platform/vehicle/VehicleController.h"

namespace {

using engine::Vec3;
using engine::VehicleController;

class VehicleControllerTest : public ::testing::Test {
 protected:
  VehicleControllerTest() : bus_(engine_.Tree().CreateObject("bus")) {
    body_ = &bus_.AddComponent<engine::Rigidbody>();
    vehicle_ = &bus_.AddComponent<VehicleController>();
    engine_.Frame(0.02f);
  }
  /// Feeds the built-in driver's inputs for `seconds` of physics steps.
  void Drive(float seconds, float throttle, float brake = 0, float steer = 0) {
    int steps = static_cast<int>(std::lround(seconds / engine::Time::kFixedDeltaTime));
    for (int i = 0; i < steps; ++i) {
      vehicle_->SetInputs(throttle, brake, steer);
      engine_.Frame(engine::Time::kFixedDeltaTime);
    }
  }
  Vec3 Position() const { return bus_.GetTransform().Position(); }

  engine::Engine engine_;
  engine::Object& bus_;
  engine::Rigidbody* body_ = nullptr;
  VehicleController* vehicle_ = nullptr;
};

TEST_F(VehicleControllerTest, AcceleratesToTopSpeedAndNoFurther) {
  float last = 0;
  for (int i = 0; i < 300; ++i) {
    Drive(0.02f, 1);
    ASSERT_GE(vehicle_->ForwardSpeed(), last);
    ASSERT_LE(vehicle_->ForwardSpeed(), vehicle_->topSpeed);
    last = vehicle_->ForwardSpeed();
  }
  EXPECT_FLOAT_EQ(vehicle_->ForwardSpeed(), vehicle_->topSpeed);
  EXPECT_GT(Position().z, 50) << "driven along its forward axis";
  EXPECT_NEAR(Position().x, 0, 1e-3f);
  EXPECT_EQ(Position().y, 0);
}

TEST_F(VehicleControllerTest, BrakesToAStandstillWithoutReversing) {
  Drive(5, 1);
  float speed = vehicle_->ForwardSpeed();
  // Plus the moments the foot takes to leave the throttle and press the brake fully.
  Drive(speed / vehicle_->brakeDeceleration + 1 / vehicle_->pedalRate + 1 / vehicle_->brakeRate, 0, 1);
  EXPECT_EQ(vehicle_->ForwardSpeed(), 0);
  Vec3 stopped = Position();
  Drive(1, 0, 1);
  EXPECT_EQ(Position(), stopped);
}

TEST_F(VehicleControllerTest, BackwardsPedalBrakesFirstThenReverses) {
  Drive(3, 1);
  float forward = vehicle_->ForwardSpeed();
  Drive(0.6f, -1);
  EXPECT_GT(vehicle_->ForwardSpeed(), 0) << "still rolling forwards, slowing";
  EXPECT_LT(vehicle_->ForwardSpeed(), forward);
  Drive(10, -1);
  EXPECT_FLOAT_EQ(vehicle_->ForwardSpeed(), -vehicle_->reverseTopSpeed);
  float z = Position().z;
  Drive(1, -1);
  EXPECT_LT(Position().z, z) << "moving backwards";
}

TEST_F(VehicleControllerTest, TurningCircleFollowsTheBicycleModel) {
  vehicle_->topSpeed = 4;  // slow, so little sideways slip
  vehicle_->topSpeedSteerAngle = vehicle_->maxSteerAngle;
  Drive(3, 1);
  Drive(1, 1, 0, 1);  // the wheel wound to full lock before the lap is measured
  float minX = 1e9f, maxX = -1e9f;
  float expectedRadius = vehicle_->wheelBase / std::tan(vehicle_->maxSteerAngle * std::numbers::pi_v<float> / 180);
  float lapSeconds = 2 * std::numbers::pi_v<float> * expectedRadius / vehicle_->topSpeed;
  for (int i = 0; i < static_cast<int>(lapSeconds / 0.02f * 1.2f); ++i) {
    Drive(0.02f, 1, 0, 1);
    minX = std::min(minX, Position().x);
    maxX = std::max(maxX, Position().x);
  }
  EXPECT_NEAR((maxX - minX) / 2, expectedRadius, expectedRadius * 0.1f);
  EXPECT_GT(maxX, 0.5f) << "steering right turns towards +x";
}

TEST_F(VehicleControllerTest, KinematicBodyStaysPutAndStartsAgainFromRest) {
  Drive(3, 1);
  body_->SetKinematic(true);
  Vec3 held = Position();
  Drive(1, 1);
  EXPECT_EQ(Position(), held);
  EXPECT_EQ(vehicle_->ForwardSpeed(), 0);
  body_->SetKinematic(false);
  Drive(0.02f, 1);
  EXPECT_NEAR(vehicle_->ForwardSpeed(), vehicle_->acceleration * 0.02f, 1e-5f) << "the pedal held down all along";
}

TEST_F(VehicleControllerTest, FuelDrainsByDistanceNeverBelowEmptyAndAnEmptyTankDoesNotPull) {
  Drive(2, 0, 1);
  EXPECT_EQ(vehicle_->fuel, 100) << "standing uses no fuel";
  Drive(4, 1);
  float distance = Position().z;
  EXPECT_NEAR(100 - vehicle_->fuel, distance * vehicle_->fuelPerUnit, 1e-3f);

  vehicle_->fuel = 0.02f;
  Drive(10, 1);
  EXPECT_EQ(vehicle_->fuel, 0);
  Drive(30, 1);
  EXPECT_EQ(vehicle_->ForwardSpeed(), 0) << "coasts to a stop";
  Vec3 stranded = Position();
  Drive(2, 1);
  EXPECT_EQ(Position(), stranded);
}

TEST_F(VehicleControllerTest, PlayerInputOnlyWhileControllableAndTheBuiltInDriverWins) {
  engine_.GetInput().SetDriving({1, 0, 0});
  for (int i = 0; i < 50; ++i) engine_.Frame(0.02f);
  EXPECT_EQ(vehicle_->ForwardSpeed(), 0);
  vehicle_->canControl = true;
  for (int i = 0; i < 50; ++i) engine_.Frame(0.02f);
  EXPECT_GT(vehicle_->ForwardSpeed(), 0);
  float speed = vehicle_->ForwardSpeed();
  Drive(1, 0, 1);
  EXPECT_LT(vehicle_->ForwardSpeed(), speed);
}

TEST_F(VehicleControllerTest, AWallTakesAwayTheSpeed) {
  engine::Object& wall = engine_.Tree().CreateObject("wall");
  wall.GetTransform().SetPosition({0, 0, 20});
  wall.AddComponent<engine::Collider>().size = {20, 4, 1};
  bus_.AddComponent<engine::Collider>().size = {2, 3, 6};
  Drive(8, 1);
  EXPECT_NEAR(Position().z, 20 - 0.5f - 3, 0.05f);
  // Pressing on keeps only the one step of pull that the wall takes away again.
  EXPECT_LE(vehicle_->ForwardSpeed(), vehicle_->acceleration * 0.02f + 1e-4f);
}

/// Heading about the vertical axis in degrees, positive turning right (towards +x from +z).
float HeadingDegrees(const engine::Transform& transform) {
  Vec3 forward = transform.Forward();
  return std::atan2(forward.x, forward.z) * 180 / std::numbers::pi_v<float>;
}

float WrapDegrees(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees < -180) degrees += 360;
  return degrees;
}

TEST_F(VehicleControllerTest, TheWheelFollowsItsInputAtAFiniteRate) {
  struct Case {
    const char* what;
    float seconds, steer;
    float wantSteer;  ///< where the wheel is afterwards
  };
  // Each row carries on from the one before, as a driver's hands do.
  const Case cases[] = {
      {"a tap of a steering key turns the wheel a little", 0.1f, 1, 0.25f},
      {"held, the wheel reaches full lock in 0.4 s", 0.3f, 1, 1},
      {"and stays there", 1, 1, 1},
      {"released, it comes back to the centre at the same rate", 0.2f, 0, 0.5f},
      {"an analogue wheel keeps its value once there", 0.4f, -0.3f, -0.3f},
      {"from one lock to the other takes twice as long", 0.5f, 1, 0.95f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drive(c.seconds, 0, 0, c.steer);
    EXPECT_NEAR(vehicle_->Steer(), c.wantSteer, 0.02f);
  }
}

TEST_F(VehicleControllerTest, ThrottleAndBrakeRampRatherThanJump) {
  Drive(0.1f, 1);
  // Full throttle from the first step would have given acceleration x 0.1 s.
  EXPECT_LT(vehicle_->ForwardSpeed(), vehicle_->acceleration * 0.1f * 0.3f);
  EXPECT_GT(vehicle_->ForwardSpeed(), 0);
  Drive(3, 1);
  Drive(0.2f, 0);
  float speed = vehicle_->ForwardSpeed();
  Drive(0.1f, 0, 1);
  EXPECT_GT(vehicle_->ForwardSpeed(), speed - vehicle_->brakeDeceleration * 0.1f * 0.5f)
      << "the brake bites progressively";
  EXPECT_LT(vehicle_->ForwardSpeed(), speed);
}

TEST_F(VehicleControllerTest, YawRateAndTurningCircleNarrowWithSpeed) {
  struct Case {
    float speed;  ///< units per second, held
    float steer;
    float minYaw, maxYaw;  ///< degrees per second, signed
  };
  // Defaults: 6 units between the axles, 35 degrees of lock at a crawl narrowing to 8 at the
  // top speed of 18.
  const Case cases[] = {
      {18, 1, 20, 25}, {18, 0.5f, 9, 13},    {18, -1, -25, -20}, {18, 0, -0.01f, 0.01f},
      {9, 1, 28, 38},  {9, -0.5f, -18, -12}, {4, 1, 18, 24},     {1.4f, 1, 7, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " units/s, steer " << c.steer);
    bus_.GetTransform().SetPosition({0, 0, 0});
    bus_.GetTransform().SetRotation(engine::Quat::Identity());
    // Hold the speed with the throttle while the wheel winds to the asked lock.
    auto hold = [&](float seconds) {
      for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i)
        Drive(0.02f, std::clamp((c.speed - vehicle_->ForwardSpeed()) * 4 + 0.05f, -1.0f, 1.0f), 0, c.steer);
    };
    hold(6);
    ASSERT_NEAR(vehicle_->ForwardSpeed(), c.speed, 0.15f);
    float before = HeadingDegrees(bus_.GetTransform());
    hold(1);
    float yaw = WrapDegrees(HeadingDegrees(bus_.GetTransform()) - before);
    EXPECT_GE(yaw, c.minYaw);
    EXPECT_LE(yaw, c.maxYaw);
    Drive(2, 0, 1, 0);
  }
}

TEST_F(VehicleControllerTest, AtACrawlItTurnsInTheCircleOfATwelveMetreBus) {
  const float halfTrack = 1.5f;
  for (float steer : {1.0f, -1.0f}) {
    SCOPED_TRACE(steer);
    bus_.GetTransform().SetPosition({0, 0, 0});
    Drive(3, 0, 1, steer);
    auto crawl = [&] { Drive(0.02f, std::clamp((1.4f - vehicle_->ForwardSpeed()) * 4, -1.0f, 1.0f), 0, steer); };
    for (int i = 0; i < 200; ++i) crawl();
    // The outer front wheel: on the side away from the turn, at the front axle.
    const Vec3 wheel{-steer * halfTrack, 0, vehicle_->wheelBase / 2};
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (int i = 0; i < 3000; ++i) {
      crawl();
      Vec3 at = bus_.GetTransform().TransformPoint(wheel);
      minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
      minZ = std::min(minZ, at.z), maxZ = std::max(maxZ, at.z);
    }
    float across = ((maxX - minX) + (maxZ - minZ)) / 2;
    EXPECT_GE(across, 20);
    EXPECT_LE(across, 25);
  }
}

TEST_F(VehicleControllerTest, APinnedBusReversesFreeOfTheWall) {
  struct Case {
    float headingDegrees;  ///< how the bus meets the wall, 0 head on
    float steerIn, steerOut;
  };
  const Case cases[] = {{0, 0, 0}, {0, 0, 1}, {30, 0.2f, -1}, {-40, 0.3f, 0}, {55, 0, 1}};
  engine::Object& wall = engine_.Tree().CreateObject("wall");
  wall.GetTransform().SetPosition({0, 0, 20});
  wall.AddComponent<engine::Collider>().size = {400, 4, 1};
  bus_.AddComponent<engine::Collider>().size = {3, 3, 11};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << c.headingDegrees << ", steering " << c.steerIn << " then "
                                    << c.steerOut);
    bus_.GetTransform().SetPosition({0, 0, 0});
    bus_.GetTransform().SetRotation(engine::Quat::AngleAxis(c.headingDegrees, Vec3::Up()));
    Drive(1, 0, 1);
    Drive(6, 1, 0, c.steerIn);
    ASSERT_GT(Position().z, 12) << "driven into the wall and held there";
    const Vec3 pinned = Position();
    float fastest = 0;
    for (int i = 0; i < 150; ++i) {  // 3 s
      Drive(0.02f, -1, 0, c.steerOut);
      fastest = std::max(fastest, -vehicle_->SpeedKmh());
    }
    EXPECT_GE(fastest, 15) << "km/h backwards";
    EXPECT_GT((Position() - pinned).Length(), 8) << "well clear of where it was held";
    EXPECT_LT(Position().z, pinned.z - 1) << "away from the wall";
  }
}

TEST_F(VehicleControllerTest, ProvidesOneAudioContainerWithALoopingEngineSound) {
  engine::Object* container = bus_.FindChild(VehicleController::kAudioContainerName);
  ASSERT_NE(container, nullptr);
  engine::Object* sound = container->FindChild("engine");
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->GetComponent<engine::AudioSource>(), nullptr);
  EXPECT_TRUE(sound->GetComponent<engine::AudioSource>()->loop);

  // A bus authored with its own container keeps it.
  engine::Object& other = engine_.Tree().CreateObject("other");
  other.SetActive(false);
  engine::Object& authored = engine_.Tree().CreateObject("All Audio Sources", &other);
  other.AddComponent<engine::Rigidbody>();
  other.AddComponent<VehicleController>();
  other.SetActive(true);
  EXPECT_EQ(other.ChildCount(), 1u);
  EXPECT_EQ(other.FindChild("All Audio Sources"), &authored);
  EXPECT_NE(authored.FindChild("engine"), nullptr);
}

TEST(DrivingCamera, TargetGainsControlThePreviousLosesItAndTheCameraFollowsBehind) {
  engine::Engine engine;
  auto makeBus = [&](const char* name, Vec3 at) -> VehicleController& {
    engine::Object& bus = engine.Tree().CreateObject(name);
    bus.GetTransform().SetPosition(at);
    bus.AddComponent<engine::Rigidbody>();
    return bus.AddComponent<VehicleController>();
  };
  VehicleController& first = makeBus("first", {0, 0, 0});
  VehicleController& second = makeBus("second", {50, 0, 0});
  engine::DrivingCamera& camera = engine.Tree().CreateObject("cam").AddComponent<engine::DrivingCamera>();

  camera.SetTarget(&first);
  EXPECT_TRUE(first.canControl);
  camera.SetTarget(&second);
  EXPECT_FALSE(first.canControl);
  EXPECT_TRUE(second.canControl);
  engine.Frame(0.02f);
  Vec3 at = camera.GetTransform().Position();
  EXPECT_NEAR(at.x, 50, 1e-3f);
  EXPECT_NEAR(at.y, camera.height, 1e-3f);
  EXPECT_NEAR(at.z, -camera.distance, 1e-3f);
  EXPECT_GT(camera.GetTransform().Forward().z, 0.5f) << "looks at the bus";

  camera.SetTarget(nullptr);
  EXPECT_FALSE(second.canControl);
  engine.Frame(0.02f);
  EXPECT_EQ(camera.GetTransform().Position(), at);
}

TEST(DrivingCamera, PullsInFrontOfAWallBehindTheBusAndEasesBackOutWhenItClears) {
  engine::Engine engine;
  engine::Object& bus = engine.Tree().CreateObject("bus");
  bus.AddComponent<engine::Rigidbody>();
  bus.AddComponent<engine::Collider>().size = {3, 3, 11};
  VehicleController& vehicle = bus.AddComponent<VehicleController>();
  engine::Object& wall = engine.Tree().CreateObject("wall");
  wall.GetTransform().SetPosition({0, 5, -9});
  wall.AddComponent<engine::Collider>().size = {30, 10, 1};
  engine.Frame(0.02f);  // the wall filed in the physics grid
  engine::DrivingCamera& camera = engine.Tree().CreateObject("cam").AddComponent<engine::DrivingCamera>();
  camera.SetTarget(&vehicle);
  const Vec3 sight = engine::DrivingCamera::SightPoint(bus.GetTransform());
  auto clear = [&] { return !engine.GetPhysics().SegmentHitsStatic(sight, camera.GetTransform().Position()); };

  for (int i = 0; i < 50; ++i) {
    engine.Frame(1.0f / 60);
    ASSERT_TRUE(clear()) << "frame " << i;
  }
  EXPECT_GT(camera.GetTransform().Position().z, -8.5f) << "in front of the wall";
  EXPECT_GT(camera.GetTransform().Forward().z, 0.3f) << "still looking at the bus";

  wall.SetActive(false);
  Vec3 last = camera.GetTransform().Position();
  float largestStep = 0;
  for (int i = 0; i < 600; ++i) {
    engine.Frame(1.0f / 60);
    largestStep = std::max(largestStep, (camera.GetTransform().Position() - last).Length());
    last = camera.GetTransform().Position();
  }
  EXPECT_LT(largestStep, 0.25f) << "units in one frame: eased out, not jumped";
  EXPECT_NEAR(last.z, -camera.distance, 0.05f);
  EXPECT_NEAR(last.y, camera.height, 0.05f);

  // Winding the wheel to the right turns the view a little that way.
  const float straight = camera.GetTransform().Forward().x;
  for (int i = 0; i < 120; ++i) {
    vehicle.SetInputs(0, 1, 1);
    engine.Frame(1.0f / 60);
  }
  EXPECT_GT(camera.GetTransform().Forward().x, straight + 0.05f);
  EXPECT_LT(camera.GetTransform().Forward().x, straight + 0.3f) << "a little";
}

TEST(VehicleControlScheme, EachEngineHasItsOwnChoice) {
  // A ghost run beside the player's is a second engine: choosing a scheme in one leaves the other.
  engine::Engine player, ghost;
  EXPECT_EQ(player.GetInput().Scheme(), engine::ControlScheme::TouchButtons);
  VehicleController::ChooseScheme(player, engine::ControlScheme::SteeringWheel);
  EXPECT_EQ(player.GetInput().Scheme(), engine::ControlScheme::SteeringWheel);
  EXPECT_EQ(ghost.GetInput().Scheme(), engine::ControlScheme::TouchButtons);
}

}  // namespace

// The chosen steering scheme outlives the launch: the next launch's vehicles take it back from
// the store; a kept value that names no scheme changes nothing.
TEST(VehicleControlScheme, TheChosenSchemeIsKeptAcrossLaunches) {
  using engine::ControlScheme;
  engine::MemoryStore store;
  {
    engine::Engine first({.store = &store});
    VehicleController::ChooseScheme(first, ControlScheme::SteeringWheel);
  }
  {
    engine::Engine next({.store = &store});
    EXPECT_EQ(next.GetInput().Scheme(), ControlScheme::TouchButtons);  // what a new launch starts with
    next.Tree().CreateObject("bus").AddComponent<VehicleController>();
    EXPECT_EQ(next.GetInput().Scheme(), ControlScheme::SteeringWheel);
  }
  for (int32_t bad : {-1, 4, 99}) {
    store.Write(VehicleController::kSchemeKey, bad);
    engine::Engine next({.store = &store});
    next.GetInput().SetScheme(ControlScheme::Joystick);
    next.Tree().CreateObject("bus").AddComponent<VehicleController>();
    EXPECT_EQ(next.GetInput().Scheme(), ControlScheme::Joystick) << bad;
  }
}
