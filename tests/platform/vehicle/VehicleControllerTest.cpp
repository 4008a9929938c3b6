#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/MemoryStore.h"
#include "platform/vehicle/VehicleController.h"

namespace {

using engine::Vec3;
using engine::VehicleController;

class VehicleControllerTest : public ::testing::Test {
 protected:
  VehicleControllerTest() : bus_(engine_.CreateObject("bus")) {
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
  Drive(speed / vehicle_->brakeDeceleration + 0.1f, 0, 1);
  EXPECT_EQ(vehicle_->ForwardSpeed(), 0);
  Vec3 stopped = Position();
  Drive(1, 0, 1);
  EXPECT_EQ(Position(), stopped);
}

TEST_F(VehicleControllerTest, BackwardsPedalBrakesFirstThenReverses) {
  Drive(3, 1);
  float forward = vehicle_->ForwardSpeed();
  Drive(0.2f, -1);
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
  Drive(3, 1);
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
  EXPECT_NEAR(vehicle_->ForwardSpeed(), vehicle_->acceleration * 0.02f, 1e-5f);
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
  engine::Object& wall = engine_.CreateObject("wall");
  wall.GetTransform().SetPosition({0, 0, 20});
  wall.AddComponent<engine::Collider>().size = {20, 4, 1};
  bus_.AddComponent<engine::Collider>().size = {2, 3, 6};
  Drive(8, 1);
  EXPECT_NEAR(Position().z, 20 - 0.5f - 3, 0.05f);
  // Pressing on keeps only the one step of pull that the wall takes away again.
  EXPECT_LE(vehicle_->ForwardSpeed(), vehicle_->acceleration * 0.02f + 1e-4f);
}

TEST_F(VehicleControllerTest, ProvidesOneAudioContainerWithALoopingEngineSound) {
  engine::Object* container = bus_.FindChild(VehicleController::kAudioContainerName);
  ASSERT_NE(container, nullptr);
  engine::Object* sound = container->FindChild("engine");
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->GetComponent<engine::AudioSource>(), nullptr);
  EXPECT_TRUE(sound->GetComponent<engine::AudioSource>()->loop);

  // A bus authored with its own container keeps it.
  engine::Object& other = engine_.CreateObject("other");
  other.SetActive(false);
  engine::Object& authored = engine_.CreateObject("All Audio Sources", &other);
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
    engine::Object& bus = engine.CreateObject(name);
    bus.GetTransform().SetPosition(at);
    bus.AddComponent<engine::Rigidbody>();
    return bus.AddComponent<VehicleController>();
  };
  VehicleController& first = makeBus("first", {0, 0, 0});
  VehicleController& second = makeBus("second", {50, 0, 0});
  engine::DrivingCamera& camera = engine.CreateObject("cam").AddComponent<engine::DrivingCamera>();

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

TEST(VehicleControlScheme, IsOneGlobalChoice) {
  EXPECT_EQ(VehicleController::GlobalScheme(), engine::ControlScheme::TouchButtons);
  VehicleController::SetGlobalScheme(engine::ControlScheme::SteeringWheel);
  EXPECT_EQ(VehicleController::GlobalScheme(), engine::ControlScheme::SteeringWheel);
  VehicleController::SetGlobalScheme(engine::ControlScheme::TouchButtons);
}

}  // namespace

// The chosen steering scheme outlives the launch: the next launch's vehicles take it back from
// the store; a kept value that names no scheme changes nothing.
TEST(VehicleControlScheme, TheChosenSchemeIsKeptAcrossLaunches) {
  using engine::ControlScheme;
  const ControlScheme saved = VehicleController::GlobalScheme();
  engine::MemoryStore store;
  {
    engine::Engine first({.store = &store});
    VehicleController::ChooseScheme(first.Prefs(), ControlScheme::SteeringWheel);
  }
  VehicleController::SetGlobalScheme(ControlScheme::TouchButtons);  // what a new process starts with
  {
    engine::Engine next({.store = &store});
    next.CreateObject("bus").AddComponent<VehicleController>();
    EXPECT_EQ(VehicleController::GlobalScheme(), ControlScheme::SteeringWheel);
  }
  for (int32_t bad : {-1, 4, 99}) {
    store.Write(VehicleController::kSchemeKey, bad);
    engine::Engine next({.store = &store});
    next.CreateObject("bus").AddComponent<VehicleController>();
    EXPECT_EQ(VehicleController::GlobalScheme(), ControlScheme::SteeringWheel) << bad;
  }
  VehicleController::SetGlobalScheme(saved);
}
