#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bus/LeftJoystickPlayerController.h"
#include "bus/MouseOrbitImproved.h"
#include "platform/assets/AssetTable.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

namespace game {
namespace {

struct ErrorLog : engine::Observer {
  std::vector<std::string> errors;
  void OnLog(std::string_view text, engine::LogLevel level) override {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  }
};

// A walking driver (body, model child, animator, footsteps) on a joystick, and an orbit camera.
class DriverOnFootTest : public ::testing::Test {
 protected:
  DriverOnFootTest() : engine_(Settings()) {
    engine_.Tree().Scenes().Register("Walk", [this](engine::Engine& e) -> std::optional<std::string> {
      Build(e);
      return std::nullopt;
    });
  }
  engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.observer = &log_;
    return settings;
  }

  void Build(engine::Engine& e) {
    engine::Object& driver = e.Tree().CreateObject("Driver");
    driver.GetTransform().SetEulerAngles({0, driverYaw, 0});
    if (withBody) driver.AddComponent<engine::Rigidbody>().SetKinematic(true);
    walker_ = &driver.AddComponent<LeftJoystickPlayerController>();
    walker_->animator = &driver.AddComponent<engine::Animator>();
    engine::Object& model = e.Tree().CreateObject("Model", &driver);
    walker_->rotationTarget = &model.GetTransform();
    engine::Object& steps = e.Tree().CreateObject("walkingsound", &driver);
    walker_->walkingsound = &steps.AddComponent<engine::AudioSource>();
    walker_->walkingsound->clip = e.Assets().ClipNamed("steps");
    walker_->walkingsound->loop = true;
    if (withJoystick) walker_->leftJoystick = &e.Tree().CreateObject("Joystick").AddComponent<engine::Joystick>();
    if (withOrbit) {
      engine::Object& camera = e.Tree().CreateObject("OrbitCam");
      camera.GetTransform().SetEulerAngles({10, cameraYaw, 0});
      orbit_ = &camera.AddComponent<MouseOrbitImproved>();
      orbit_->target = &driver.GetTransform();
    }
  }

  void Boot() {
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("Walk"));
    engine_.Frame(kStep);
  }
  /// One physics step per frame keeps the arithmetic easy to follow.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine_.Frame(kStep);
  }
  engine::Transform& Driver() { return walker_->GetTransform(); }
  float Speed() { return walker_->animator->GetFloat("speed"); }

  static constexpr float kStep = engine::Time::kFixedDeltaTime;
  float driverYaw = 0;
  float cameraYaw = 0;
  bool withBody = true, withJoystick = true, withOrbit = true;
  ErrorLog log_;
  engine::Engine engine_;
  engine::Handle<LeftJoystickPlayerController> walker_;
  engine::Handle<MouseOrbitImproved> orbit_;
};

TEST_F(DriverOnFootTest, JoystickShapesGiveSpeedAndFootstepPitch) {
  struct Case {
    engine::Vec2 deflection;
    float speed;
  };
  const float half = std::sqrt(0.5f);
  const Case cases[] = {{{0, 1}, 1.0f}, {{1, 0}, 1.0f}, {{half, half}, half}, {{-half, -half}, half}};
  Boot();
  for (const Case& c : cases) {
    engine_.GetInput().SetJoystick(c.deflection);
    Steps(2);
    EXPECT_NEAR(Speed(), c.speed, 1e-5f) << c.deflection.x << "," << c.deflection.y;
    EXPECT_NEAR(walker_->walkingsound->pitch, c.speed + 0.8f, 1e-5f);
    EXPECT_TRUE(walker_->animator->GetBool("walk"));
    EXPECT_TRUE(walker_->walkingsound->IsPlaying());
  }
}

TEST_F(DriverOnFootTest, FullDeflectionCoversMoveSpeedSquaredUnitsPerSecond) {
  Boot();
  engine_.GetInput().SetJoystick({0, 1});
  Steps(5);
  const engine::Vec3 before = Driver().Position();
  Steps(50);  // one second
  const engine::Vec3 moved = Driver().Position() - before;
  EXPECT_NEAR(moved.z, 36.0f, 1e-3f);
  EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
}

TEST_F(DriverOnFootTest, ReleasedJoystickStopsWalkingAndKeepsTheBodyYaw) {
  cameraYaw = 40;
  Boot();
  engine_.GetInput().SetJoystick({0, 1});
  Steps(10);
  const float yaw = walker_->tempRotation;
  engine_.GetInput().SetJoystick({0, 0});
  orbit_->x = 170;
  Steps(10);
  EXPECT_FALSE(walker_->animator->GetBool("walk"));
  EXPECT_EQ(Speed(), 0.0f);
  EXPECT_FALSE(walker_->walkingsound->IsPlaying());
  EXPECT_EQ(walker_->tempRotation, yaw);
}

TEST_F(DriverOnFootTest, BodyYawStartsFromZeroUntilSeededAfterOneSecond) {
  driverYaw = 90;
  cameraYaw = 30;
  Boot();
  engine_.GetInput().SetJoystick({0, 1});
  Steps(1);
  // Before the seed the smoothing starts from 0, not from the driver's own 90 degrees.
  EXPECT_NEAR(walker_->tempRotation, 3.0f, 1e-4f);
  EXPECT_NEAR(Driver().EulerAngles().y, 3.0f, 1e-3f);

  engine_.GetInput().SetJoystick({0, 0});
  Boot();
  Steps(51);
  EXPECT_NEAR(walker_->tempRotation, 90.0f, 1e-3f);
  engine_.GetInput().SetJoystick({0, 1});
  Steps(1);
  EXPECT_NEAR(walker_->tempRotation, 84.0f, 1e-3f);
}

TEST_F(DriverOnFootTest, MissingPiecesAreReportedAndWalkingStaysOff) {
  struct Case {
    bool body, joystick, orbit;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {false, true, true, {"A RigidBody component is required on this game object."}},
      {true, false, true, {"The left joystick is not attached."}},
      {true, true, false, {}},
  };
  for (const Case& c : cases) {
    withBody = c.body;
    withJoystick = c.joystick;
    withOrbit = c.orbit;
    log_.errors.clear();
    Boot();
    engine_.GetInput().SetJoystick({0, 1});
    const engine::Vec3 start = Driver().Position();
    Steps(5);
    EXPECT_EQ(log_.errors, c.errors);
    EXPECT_EQ(Driver().Position(), start);
    EXPECT_FALSE(walker_->animator->GetBool("walk"));
  }
}

TEST_F(DriverOnFootTest, MissingModelIsReportedAndTheDriverStillWalks) {
  Boot();
  walker_->rotationTarget.Reset();
  log_.errors.clear();
  walker_->Start();
  EXPECT_EQ(log_.errors, std::vector<std::string>{"The target rotation game object is not attached."});
  engine_.GetInput().SetJoystick({0, 1});
  Steps(3);
  EXPECT_GT(Driver().Position().z, 0.0f);
}

TEST_F(DriverOnFootTest, OrbitPitchIsClampedAndYawNeverWraps) {
  Boot();
  engine_.GetInput().SetAxes(1, -1);
  Steps(100);
  EXPECT_FLOAT_EQ(orbit_->y, 80);
  EXPECT_NEAR(orbit_->x, 100 * 120 * 5 * 0.02f, 0.5f);  // per frame, not per second
  engine_.GetInput().SetAxes(0, 1);
  Steps(100);
  EXPECT_FLOAT_EQ(orbit_->y, -20);
  const engine::Vec3 offset = orbit_->GetTransform().Position() - Driver().Position();
  EXPECT_NEAR(offset.Length(), orbit_->distance, 1e-3f);
}

TEST_F(DriverOnFootTest, AWallBetweenTheDriverAndTheOrbitBringsTheCameraInFrontOfItThenGentlyOut) {
  Boot();
  // The driver's own solid box never counts, whatever it carries.
  walker_->GetObject().AddComponent<engine::Collider>().size = engine::Vec3{0.8f, 1.8f, 0.8f};
  engine::Object& wall = engine_.Tree().CreateObject("Wall");
  wall.GetTransform().SetPosition({0, 1, -3});
  wall.AddComponent<engine::Collider>().size = engine::Vec3{10, 10, 0.2f};
  Steps(2);
  auto standsOut = [&] { return (orbit_->GetTransform().Position() - Driver().Position()).Length(); };
  EXPECT_LT(standsOut(), 3 - 0.1f) << "in front of the wall, not inside or behind it";
  EXPECT_GT(standsOut(), 1.5f);
  EXPECT_NEAR(orbit_->x, 0, 1e-4f) << "only the distance gives way: the angles are the orbit's own";
  wall.SetActive(false);
  Steps(6);
  const float soon = standsOut();
  EXPECT_LT(soon, orbit_->distance - 0.5f) << "out again gently, not at once";
  Steps(600);
  EXPECT_NEAR(standsOut(), orbit_->distance, 1e-2f);
  EXPECT_GT(standsOut(), soon);
}

TEST(MouseOrbitImprovedTest, ClampAngleUnwindsOnceThenClamps) {
  struct Case {
    float angle, min, max, expected;
  };
  const Case cases[] = {
      {10, -20, 80, 10},  {-30, -20, 80, -20},       {100, -20, 80, 80},      {-370, -20, 80, -10},
      {370, -20, 80, 10}, {-800, -1000, 1000, -440}, {730, -1000, 1000, 370},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(MouseOrbitImproved::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

}  // namespace
}  // namespace game
