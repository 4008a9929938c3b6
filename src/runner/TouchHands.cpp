#include "runner/TouchHands.h"

#include <algorithm>
#include <cmath>

#include "platform/input/DrivingControls.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetSearch.h"

namespace runner {

namespace {

constexpr float kRadiansPerDegree = 0.0174532925f;

engine::Vec2 Centre(const engine::Widget& widget) {
  return {widget.x + widget.width / 2, widget.y + widget.height / 2};
}

/// A point `fraction` of the way from the widget's centre to its edge, in the direction of
/// `deflection` (up positive).
engine::Vec2 Deflected(const engine::Widget& widget, engine::Vec2 deflection) {
  float radius = widget.width / 2;
  return Centre(widget) + engine::Vec2{deflection.x, -deflection.y} * radius;
}

}  // namespace

engine::Vec2 TouchHands::Middle(engine::ControlRole control) const {
  const engine::Widget* widget = engine::FindControl(engine_, control);
  return widget ? Centre(*widget) : engine::Vec2{};
}

bool TouchHands::CanSteer() const {
  // Tilting the phone is no touch.
  return engine_.GetInput().Scheme() != engine::ControlScheme::Tilt;
}

void TouchHands::BeginFrame() { Lift(kTapFinger); }

void TouchHands::Lift(int finger) {
  Finger& hand = fingers_[finger];
  if (!hand.down) return;
  hand.down = false;
  hand.control = {};
  sink_(FingerAction::Up, finger, hand.at);
}

void TouchHands::Move(int finger, engine::Vec2 to) {
  Finger& hand = fingers_[finger];
  if (hand.at.x == to.x && hand.at.y == to.y) return;
  hand.at = to;
  sink_(FingerAction::Move, finger, to);
}

bool TouchHands::Hold(int finger, engine::ControlRole control, engine::Vec2 to) {
  Finger& hand = fingers_[finger];
  if (hand.down && hand.control != control) Lift(finger);
  if (!hand.down) {
    const engine::Widget* widget = engine::FindControl(engine_, control);
    if (!widget) return false;
    hand = {true, control, Centre(*widget)};
    sink_(FingerAction::Down, finger, hand.at);
  }
  Move(finger, to);
  return true;
}

void TouchHands::Walk(engine::Vec2 deflection) {
  Lift(kPedalFinger);
  Lift(kSteerFinger);
  if (deflection.x == 0 && deflection.y == 0) return Lift(kWalkFinger);
  const engine::Widget* stick = engine::FindControl(engine_, engine::ControlRole::WalkStick);
  if (!stick) return Lift(kWalkFinger);
  Hold(kWalkFinger, engine::ControlRole::WalkStick, Deflected(*stick, deflection));
}

void TouchHands::Feather(int finger, engine::ControlRole control, float amount, float& carried) {
  carried += std::clamp(amount, 0.0f, 1.0f);
  if (carried < 1) return Lift(finger);
  carried -= 1;
  Hold(finger, control);
}

void TouchHands::Drive(const engine::DrivingInput& pedals) {
  Lift(kWalkFinger);
  const float ask = std::clamp(pedals.throttle - pedals.brake, -1.0f, 1.0f);
  using engine::ControlRole;
  switch (engine_.GetInput().Scheme()) {
    case engine::ControlScheme::Joystick:
      if (const engine::Widget* stick = engine::FindControl(engine_, ControlRole::DrivingStick))
        Hold(kSteerFinger, ControlRole::DrivingStick, Deflected(*stick, {pedals.steer, ask}));
      return;
    case engine::ControlScheme::TouchButtons:
      Feather(kSteerFinger, pedals.steer < 0 ? ControlRole::SteerLeft : ControlRole::SteerRight,
              std::fabs(pedals.steer), steerCarried_);
      break;
    case engine::ControlScheme::SteeringWheel:
      TurnWheel(pedals.steer);
      break;
    case engine::ControlScheme::Tilt:
      break;
  }
  Feather(kPedalFinger, ask < 0 ? ControlRole::Brake : ControlRole::Throttle, std::fabs(ask), pedalCarried_);
}

void TouchHands::TurnWheel(float steer) {
  const engine::Widget* wheel = engine::FindControl(engine_, engine::ControlRole::Wheel);
  if (!wheel) return Lift(kSteerFinger);
  const float grip = kWheelGrip * wheel->width / 2;
  auto gripAt = [&](float degrees) {
    float radians = degrees * kRadiansPerDegree;
    return Centre(*wheel) + engine::Vec2{std::sin(radians), -std::cos(radians)} * grip;
  };
  Finger& hand = fingers_[kSteerFinger];
  if (!hand.down || hand.control != engine::ControlRole::Wheel) {
    // Taken at the top, where the wheel stands straight.
    Lift(kSteerFinger);
    hand = {true, engine::ControlRole::Wheel, gripAt(0)};
    wheelDegrees_ = 0;
    sink_(FingerAction::Down, kSteerFinger, hand.at);
  }
  const float wanted = std::clamp(steer, -1.0f, 1.0f) * engine::DrivingControls::kWheelLockDegrees;
  while (wheelDegrees_ != wanted) {
    wheelDegrees_ += std::clamp(wanted - wheelDegrees_, -kWheelStepDegrees, kWheelStepDegrees);
    Move(kSteerFinger, gripAt(wheelDegrees_));
  }
}

bool TouchHands::Tap(engine::Button& button) {
  if (fingers_[kTapFinger].down) return false;
  const auto* widget = button.GetObject().GetComponent<engine::Widget>();
  if (!widget) return false;
  const engine::Vec2 middle = Centre(*widget);
  // A finger reaches only the topmost button under it.
  if (engine::PressableAt(engine_, middle) != &button) return false;
  fingers_[kTapFinger] = {true, std::nullopt, middle};
  sink_(FingerAction::Down, kTapFinger, middle);
  return true;
}

void TouchHands::Release() {
  for (int finger : {kWalkFinger, kPedalFinger, kSteerFinger, kTapFinger}) Lift(finger);
  pedalCarried_ = steerCarried_ = 0;
}

}  // namespace runner
