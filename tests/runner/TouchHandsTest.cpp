// The built-in player's fingers on the on-screen controls: taps land only on the topmost button,
// part-way pedals are held for that share of the frames, and the wheel and the driving joystick
// are turned to what the player asks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/PointerControls.h"
#include "platform/ui/Widget.h"
#include "runner/TouchHands.h"
#include "support/CallLog.h"

namespace runner {
namespace {

using engine::ControlScheme;

class TouchHandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Tree().Scenes().Register("Controls", [this](engine::Engine& e) {
      engine::Object& canvas = e.Tree().CreateObject("Canvas");
      calls_ = &canvas.AddComponent<engine::testing::CallLog>();
      using engine::ControlRole;
      AddButton(canvas, "SteerLeft", {30, 560, 130, 130}, ControlRole::SteerLeft);
      AddButton(canvas, "SteerRight", {180, 560, 130, 130}, ControlRole::SteerRight);
      AddButton(canvas, "Brake", {960, 570, 130, 120}, ControlRole::Brake);
      AddButton(canvas, "Throttle", {1110, 530, 140, 160}, ControlRole::Throttle);
      AddWidget(canvas, "SteeringWheel", {50, 450, 240, 240}, ControlRole::Wheel);
      AddWidget(canvas, "DriveJoystick", {60, 460, 220, 220}, ControlRole::DrivingStick);
      // A card over part of a button: the button's middle is under the card's.
      covered_ = &AddButton(canvas, "Covered", {500, 200, 200, 100});
      covered_->onClick.push_back({calls_, "Covered", {}});
      card_ = &AddButton(canvas, "Card", {450, 150, 300, 300});
      card_->onClick.push_back({calls_, "Card", {}});
      return std::optional<std::string>();
    });
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("Controls"));
    engine_.Frame(1.0f / 60);
  }

  struct Box {
    float x, y, width, height;
  };
  engine::Widget& AddWidget(engine::Object& parent, std::string name, Box box,
                            std::optional<engine::ControlRole> role = {}) {
    engine::Object& object = engine_.Tree().CreateObject(std::move(name), &parent);
    if (role) object.AddComponent<engine::OnScreenControl>().role = *role;
    auto& widget = object.AddComponent<engine::Widget>();
    widget.x = box.x, widget.y = box.y, widget.width = box.width, widget.height = box.height;
    return widget;
  }
  engine::Button& AddButton(engine::Object& parent, std::string name, Box box,
                            std::optional<engine::ControlRole> role = {}) {
    return AddWidget(parent, std::move(name), box, role).GetObject().AddComponent<engine::Button>();
  }
  /// What the fingers ask of the vehicle after one more frame of `pedals`.
  engine::DrivingInput DriveFrame(const engine::DrivingInput& pedals) {
    hands_.BeginFrame();
    hands_.Drive(pedals);
    return pointers_.Driving();
  }

  engine::Engine engine_;
  engine::PointerControls pointers_;
  std::vector<FingerAction> actions_;
  TouchHands hands_{engine_, [this](FingerAction action, int finger, engine::Vec2 at) {
                      actions_.push_back(action);
                      if (action == FingerAction::Down) pointers_.Down(engine_, finger, at);
                      if (action == FingerAction::Move) pointers_.Move(engine_, finger, at);
                      if (action == FingerAction::Up) pointers_.Up(engine_, finger);
                    }};
  engine::testing::CallLog* calls_ = nullptr;
  engine::Button* covered_ = nullptr;
  engine::Button* card_ = nullptr;
};

TEST_F(TouchHandsTest, ATapLandsOnTheTopmostButtonWhenTheFingerLifts) {
  EXPECT_FALSE(hands_.Tap(*covered_)) << "the card covers its middle";
  EXPECT_TRUE(actions_.empty());
  ASSERT_TRUE(hands_.Tap(*card_));
  EXPECT_FALSE(hands_.Tap(*card_)) << "one tap at a time";
  EXPECT_TRUE(calls_->log.empty()) << "clicked only when let go";
  hands_.BeginFrame();
  EXPECT_EQ(calls_->log, std::vector<std::string>{"Card"});
  EXPECT_EQ(actions_, (std::vector<FingerAction>{FingerAction::Down, FingerAction::Up}));
}

TEST_F(TouchHandsTest, PartWayPedalsAndSteeringButtonsAreHeldForThatShareOfTheFrames) {
  engine_.GetInput().SetScheme(ControlScheme::TouchButtons);
  struct Case {
    engine::DrivingInput asked;
    float throttleSum, steerSum;  ///< over 20 frames
  };
  for (const Case& c : {Case{{1, 0, 0}, 20, 0}, Case{{0.5f, 0, -0.25f}, 10, -5}, Case{{0, 0.75f, 1}, -15, 20},
                        Case{{0.2f, 0, 0}, 4, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.asked.throttle << " " << c.asked.brake << " " << c.asked.steer);
    float throttle = 0, steer = 0;
    for (int frame = 0; frame < 20; ++frame) {
      engine::DrivingInput held = DriveFrame(c.asked);
      throttle += held.throttle;
      steer += held.steer;
    }
    EXPECT_EQ(throttle, c.throttleSum);
    EXPECT_EQ(steer, c.steerSum);
    hands_.Release();
    EXPECT_FALSE(pointers_.HoldsDrivingControl());
  }
}

TEST_F(TouchHandsTest, TheWheelAndTheDrivingJoystickAreTurnedToWhatIsAsked) {
  struct Case {
    ControlScheme scheme;
    engine::DrivingInput asked;
    engine::DrivingInput read;  ///< throttle and steer from the control; the pedal adds to it
  };
  for (const Case& c : {Case{ControlScheme::SteeringWheel, {0, 0, 0.5f}, {0, 0, 0.5f}},
                        Case{ControlScheme::SteeringWheel, {0, 0, -1}, {0, 0, -1}},
                        Case{ControlScheme::Joystick, {0.4f, 0, 0.5f}, {0.4f, 0, 0.5f}},
                        Case{ControlScheme::Joystick, {0, 0.6f, -0.3f}, {-0.6f, 0, -0.3f}}}) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.scheme) << " steer " << c.asked.steer);
    engine_.GetInput().SetScheme(c.scheme);
    // Straight first, then round to the asked turn (the wheel turns by at most a step a move).
    DriveFrame({});
    engine::DrivingInput held = DriveFrame({0, 0, c.asked.steer});
    held = DriveFrame(c.asked);
    EXPECT_NEAR(held.steer, c.read.steer, 1e-4f);
    if (c.scheme == ControlScheme::Joystick) {
      EXPECT_NEAR(held.throttle, c.read.throttle, 1e-4f);
    }
    hands_.Release();
    EXPECT_FALSE(pointers_.HoldsDrivingControl());
  }
}

TEST_F(TouchHandsTest, TiltIsNoTouchControl) {
  engine_.GetInput().SetScheme(ControlScheme::Tilt);
  EXPECT_FALSE(hands_.CanSteer());
  engine_.GetInput().SetScheme(ControlScheme::SteeringWheel);
  EXPECT_TRUE(hands_.CanSteer());
}

}  // namespace
}  // namespace runner
