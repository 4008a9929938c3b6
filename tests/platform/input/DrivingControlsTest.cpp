// The steering wheel turns with the hand that holds it and springs back when let go; the driving
// joystick steers across and drives up and down; each answers only under its own scheme.

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/DrivingControls.h"
#include "platform/input/OnScreenControl.h"
#include "platform/ui/Widget.h"

namespace engine::testing {
namespace {

using engine::ControlScheme;
using engine::Vec2;

class DrivingControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Place(ControlRole::Wheel, 0);
    Place(ControlRole::DrivingStick, 300);
    engine_.Frame(0.02f);
  }
  void Place(ControlRole role, float x) {
    Object& object = engine_.Tree().CreateObject("control");
    object.AddComponent<OnScreenControl>().role = role;
    auto& widget = object.AddComponent<engine::Widget>();
    widget.x = x, widget.y = 0, widget.width = 200, widget.height = 200;
  }

  engine::Engine engine_;
};

TEST_F(DrivingControlsTest, HeldControlGivesSteerAndThrottle) {
  struct Case {
    const char* what;
    ControlScheme scheme;
    Vec2 down;
    std::vector<Vec2> moves;
    bool held;
    float steer, throttle;
  } cases[] = {
      {"wheel a quarter turn right", ControlScheme::SteeringWheel, {100, 10}, {{190, 100}}, true, 0.6f, 0},
      {"wheel a quarter turn left", ControlScheme::SteeringWheel, {100, 10}, {{10, 100}}, true, -0.6f, 0},
      {"wheel past its lock", ControlScheme::SteeringWheel, {100, 10}, {{190, 100}, {100, 190}, {10, 100}}, true, 1, 0},
      {"wheel there and back", ControlScheme::SteeringWheel, {100, 10}, {{190, 100}, {100, 10}}, true, 0, 0},
      {"joystick to the right", ControlScheme::Joystick, {400, 100}, {{500, 100}}, true, 1, 0},
      {"joystick pushed up", ControlScheme::Joystick, {400, 100}, {{400, 0}}, true, 0, 1},
      {"joystick pulled past its rim", ControlScheme::Joystick, {400, 100}, {{350, 400}}, true, -0.5f, -1},
      {"wheel under the touch buttons", ControlScheme::TouchButtons, {100, 10}, {{190, 100}}, false, 0, 0},
      {"wheel under the joystick scheme", ControlScheme::Joystick, {100, 10}, {{190, 100}}, false, 0, 0},
      {"joystick under the wheel scheme", ControlScheme::SteeringWheel, {400, 100}, {{500, 100}}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_.GetInput().SetScheme(c.scheme);
    DrivingControls controls;
    EXPECT_EQ(controls.PointerDown(engine_, c.down), c.held);
    for (Vec2 at : c.moves) controls.PointerMove(at);
    engine::DrivingInput input = controls.Read();
    EXPECT_NEAR(input.steer, c.steer, 1e-4f);
    EXPECT_NEAR(input.throttle, c.throttle, 1e-4f);
    controls.PointerUp();
    EXPECT_FALSE(controls.Holding());
    EXPECT_EQ(controls.Read().steer, 0) << "let go, the control springs back";
  }
}

}  // namespace
}  // namespace engine::testing
