// The cockpit's moving parts as the renderer poses them: the steering wheel turns with the
// bus's steering, the speedometer reads its speed and the fuel gauge its tank.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/assembly/SceneRegistration.h"
#include "content/looks/Models.h"
#include "level/LevelControlling.h"
#include "platform/engine/Engine.h"
#include "platform/vehicle/VehicleController.h"
#include "render/PartPose.h"
#include "state/PlayerPrefsHandler.h"

namespace render::testing {
namespace {

constexpr float kRadToDeg = 180 / 3.14159265f;

class CockpitPose : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(content::RegisterScenes(engine, content::DefaultDataDir()), std::nullopt);
    game::PlayerPrefsHandler(engine.Prefs()).SetSelectedMode(0);
    ASSERT_TRUE(engine.Tree().LoadSceneNow("GamePlay 1"));
    engine.Frame(1.0f / 60);
    auto* controller = game::LevelControlling::Instance(engine);
    ASSERT_NE(controller, nullptr);
    bus = controller->SelectedVehicle();
    vehicle = controller->SelectedVehicleController();
    ASSERT_TRUE(bus && vehicle);
    cockpit = bus->FindChild("Cockpit");
    ASSERT_NE(cockpit, nullptr);
  }
  /// Holds the inputs for `seconds` of physics.
  void Hold(float throttle, float brake, float steer, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      vehicle->SetInputs(throttle, brake, steer);
      engine.Frame(1.0f / 60);
    }
  }
  Matrix4 Posed(const engine::Object& part) const {
    PartDrivers drivers;
    drivers.vehicle = vehicle;
    Matrix4 local;
    EXPECT_TRUE(PosePart(part, drivers, local));
    return local;
  }
  /// How far a needle is turned clockwise, as the driver sees its dial, from where it rests.
  float NeedleClockwiseDegrees(const std::string& dial) const {
    const engine::Object& needle = *cockpit->FindChild(dial)->FindChild("Needle");
    const engine::Vec3 rest = needle.GetTransform().LocalRotation() * engine::Vec3::Up();
    const Matrix4 local = Posed(needle);
    const engine::Vec3 now = local.TransformPoint(engine::Vec3::Up()) - local.TransformPoint({});
    // The dial's face looks along -z at the driver: clockwise to the driver is clockwise in x-y.
    const float restAngle = std::atan2(rest.x, rest.y), nowAngle = std::atan2(now.x, now.y);
    float turned = (nowAngle - restAngle) * kRadToDeg;
    if (turned < -180) turned += 360;
    if (turned > 180) turned -= 360;
    return turned;
  }

  engine::Engine engine;
  engine::Object* bus = nullptr;
  engine::Object* cockpit = nullptr;
  engine::VehicleController* vehicle = nullptr;
};

TEST_F(CockpitPose, SteeringWheelTurnsWithTheSteering) {
  engine::Object& column = *cockpit->FindChild("Steering column");
  engine::Object& wheel = *column.FindChild("Steering wheel");
  const float radius = wheel.FindChild("Rim 0")->FindChild("Grip")->GetTransform().LocalPosition().z;
  const Matrix4 columnPose =
      Matrix4::Pose(column.GetTransform().Position(), column.GetTransform().Rotation(), {1, 1, 1});
  auto rimTop = [&] {
    // The marked top of the rim, in the bus's frame.
    const engine::Vec3 world = (columnPose * Posed(wheel)).TransformPoint({0, 0, radius});
    return bus->GetTransform().InverseTransformPoint(world);
  };
  Hold(0, 0, 0, 1);
  const engine::Vec3 centred = rimTop();
  struct Case {
    float input;
  } cases[] = {{1}, {0.5f}, {0.2f}, {0}, {-0.35f}, {-1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("steering " + std::to_string(c.input));
    // At a standstill the steering reaches what is asked within a second and a half.
    Hold(0, 0, c.input, 1.5f);
    EXPECT_NEAR(vehicle->Steer(), c.input, 0.02f);
    const engine::Vec3 turnedTop = Posed(wheel).TransformPoint({0, 0, 1}) - Posed(wheel).TransformPoint({});
    EXPECT_NEAR(std::atan2(turnedTop.x, turnedTop.z) * kRadToDeg, vehicle->Steer() * content::kSteeringWheelTurn, 0.5f);
    // Steering right takes the top of the wheel to the right, as the driver sees it.
    const float moved = rimTop().x - centred.x;
    const float side = c.input > 0 ? 1.0f : c.input < 0 ? -1.0f : 0.0f;
    EXPECT_NEAR(moved * side, std::fabs(moved), 1e-6f) << "on the side steered to";
    EXPECT_EQ(std::fabs(moved) > 0.01f, c.input != 0);
  }
}

TEST_F(CockpitPose, GaugesReadTheSpeedAndTheTank) {
  // Full scale: 100 km/h over 240 degrees; empty to full over 90 degrees.
  EXPECT_NEAR(NeedleClockwiseDegrees("Speedometer"), 0, 0.1f) << "standing";
  Hold(1, 0, 0, 3);
  const float kmh = vehicle->SpeedKmh();
  ASSERT_GT(kmh, 20);
  EXPECT_NEAR(NeedleClockwiseDegrees("Speedometer"), kmh * 2.4f, 0.5f);
  // Backwards reads as forwards does.
  Hold(0, 1, 0, 4);
  Hold(-1, 0, 0, 2);
  ASSERT_LT(vehicle->SpeedKmh(), -3);
  EXPECT_NEAR(NeedleClockwiseDegrees("Speedometer"), -vehicle->SpeedKmh() * 2.4f, 0.5f);
  struct Case {
    float fuel, degrees;
  } tanks[] = {{100, 90}, {50, 45}, {12.5f, 11.25f}, {0, 0}, {130, 90}, {NAN, 0}};
  for (const Case& c : tanks) {
    SCOPED_TRACE("fuel " + std::to_string(c.fuel));
    vehicle->fuel = c.fuel;
    EXPECT_NEAR(NeedleClockwiseDegrees("Fuel gauge"), c.degrees, 0.1f);
  }
}

TEST_F(CockpitPose, LowFuelLampLightsWithAFifthOfTheTankLeft) {
  const engine::Object& lit = *cockpit->FindChild("Fuel gauge")->FindChild("Low fuel lamp lit");
  struct Case {
    float fuel;
    bool lit;
  } tanks[] = {{100, false}, {21, false}, {20, true}, {3, true}, {0, true}};
  for (const Case& c : tanks) {
    SCOPED_TRACE("fuel " + std::to_string(c.fuel));
    vehicle->fuel = c.fuel;
    PartDrivers drivers;
    drivers.vehicle = vehicle;
    Matrix4 local;
    EXPECT_EQ(PosePart(lit, drivers, local), c.lit);
  }
}

}  // namespace
}  // namespace render::testing
