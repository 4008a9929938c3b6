#include "platform/input/PointerControls.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/Joystick.h"
#include "platform/input/OnScreenControl.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetSearch.h"

namespace engine {

namespace {

Vec2 ClampLength(Vec2 v) {
  float length = v.Length();
  return length > 1 ? v * (1 / length) : v;
}

/// What a held pedal or steering button of the touch scheme asks of the vehicle.
void AddPedal(ControlRole role, DrivingInput& input) {
  if (role == ControlRole::Throttle) input.throttle += 1;
  if (role == ControlRole::Brake) input.throttle -= 1;
  if (role == ControlRole::SteerLeft) input.steer -= 1;
  if (role == ControlRole::SteerRight) input.steer += 1;
}

bool IsPedal(std::optional<ControlRole> role) {
  return role == ControlRole::Throttle || role == ControlRole::Brake || role == ControlRole::SteerLeft ||
         role == ControlRole::SteerRight;
}

}  // namespace

void PointerControls::Down(Engine& engine, int finger, Vec2 referencePoint) {
  if (!Valid(finger)) return;
  Finger& hand = fingers_[finger];
  if (hand.down) Up(engine, finger);  // a lost release: let go of what it held first
  hand.down = true;
  hand.at = referencePoint;
  engine.GetInput().PointerDown(referencePoint, finger);
  engine.Focus().SetShown(false);
  if (hand.drivingControl.PointerDown(engine, referencePoint)) return;
  if (const Widget* stick = FindControl(engine, ControlRole::WalkStick);
      stick && stick->GetObject().GetComponent<Joystick>() && stick->Contains(referencePoint)) {
    hand.walkStick = true;
    stickCentre_ = {stick->x + stick->width / 2, stick->y + stick->height / 2};
    stickRadius_ = std::max(stick->width / 2, 1.0f);
    return;
  }
  hand.pressed = PressableAt(engine, referencePoint);
  if (Button* button = hand.pressed.Get()) {
    button->PointerDown();
    hand.screen = engine.Focus().ScreenMark();
  }
}

void PointerControls::Move(Engine& engine, int finger, Vec2 referencePoint) {
  if (!Valid(finger)) return;
  Finger& hand = fingers_[finger];
  hand.drivingControl.PointerMove(referencePoint);
  if (hand.down && !hand.walkStick && !hand.pressed && !hand.drivingControl.Holding())
    drag_ = drag_ + (referencePoint - hand.at);
  hand.at = referencePoint;
  engine.GetInput().PointerMove(referencePoint, finger);
}

void PointerControls::Up(Engine& engine, int finger) {
  if (!Valid(finger)) return;
  Finger& hand = fingers_[finger];
  if (!hand.down) return;
  hand.down = false;
  hand.walkStick = false;
  hand.drivingControl.PointerUp();
  engine.GetInput().PointerUp(finger);
  Button* button = hand.pressed.Get();
  hand.pressed.Reset();
  if (!button) return;
  button->PointerUp();
  // A click lands only when let go over the button it began on, still pressable, on the screen
  // it began on: a finger held as a dialog opened did not choose anything on it.
  if (button->Pressable() && PressableAt(engine, hand.at) == button && engine.Focus().ScreenMark() == hand.screen)
    button->Click();
}

DrivingInput PointerControls::Driving() const {
  DrivingInput input;
  for (const Finger& hand : fingers_) {
    if (!hand.down) continue;
    if (const Button* button = hand.pressed.Get(); button && ShownUnderScheme(button->GetObject()))
      if (std::optional<ControlRole> role = RoleOf(button->GetObject()); IsPedal(role)) AddPedal(*role, input);
    DrivingInput held = hand.drivingControl.Read();
    input.throttle += held.throttle;
    input.steer += held.steer;
  }
  input.throttle = std::clamp(input.throttle, -1.0f, 1.0f);
  input.steer = std::clamp(input.steer, -1.0f, 1.0f);
  return input;
}

bool PointerControls::HoldsDrivingControl() const {
  return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& hand) {
    const Button* button = hand.pressed.Get();
    return hand.down && (hand.drivingControl.Holding() || (button && IsPedal(RoleOf(button->GetObject()))));
  });
}

Vec2 PointerControls::WalkStick() const {
  for (const Finger& hand : fingers_)
    if (hand.down && hand.walkStick) {
      Vec2 offset = (hand.at - stickCentre_) * (1 / stickRadius_);
      return ClampLength({offset.x, -offset.y});
    }
  return {};
}

Vec2 PointerControls::TakeDrag() {
  Vec2 drag = drag_;
  drag_ = {};
  return drag;
}

bool PointerControls::Pressing(const Button* button) const {
  if (!button) return false;
  return std::any_of(fingers_.begin(), fingers_.end(),
                     [&](const Finger& hand) { return hand.down && hand.pressed.Is(button); });
}

}  // namespace engine
