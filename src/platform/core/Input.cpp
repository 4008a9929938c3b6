#include "platform/core/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Input::SetJoystick(Vec2 deflection) {
  // The on-screen stick cannot leave its ring.
  float length = deflection.Length();
  joystick_ = length > 1.0f ? deflection * (1.0f / length) : deflection;
}

namespace {

float OnDrivingSteps(float value, float low, float high) {
  if (std::isnan(value)) return 0;
  // +0 for a -0 too: the two steer alike, and a recorded run keeps one of them.
  return std::nearbyint(std::clamp(value, low, high) * kDrivingSteps) / kDrivingSteps + 0.0f;
}

}  // namespace

void Input::SetDriving(DrivingInput input) {
  driving_ = {OnDrivingSteps(input.throttle, -1, 1), OnDrivingSteps(input.brake, 0, 1),
              OnDrivingSteps(input.steer, -1, 1)};
}

float Input::Axis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  return 0;
}

namespace {
bool ValidFinger(int finger) { return finger >= 0 && finger < Input::kPointers; }
}  // namespace

const PointerState& Input::Pointer(int finger) const {
  static const PointerState kNone;
  return ValidFinger(finger) ? pointers_[finger] : kNone;
}

void Input::PointerDown(Vec2 position, int finger) {
  if (!ValidFinger(finger)) return;
  PointerState& pointer = pointers_[finger];
  pointer.held = true;
  pointer.wentDown = true;
  pointer.position = position;
}

void Input::PointerMove(Vec2 position, int finger) {
  if (ValidFinger(finger)) pointers_[finger].position = position;
}

void Input::PointerUp(int finger) {
  if (!ValidFinger(finger)) return;
  PointerState& pointer = pointers_[finger];
  if (pointer.held) pointer.wentUp = true;
  pointer.held = false;
}

}  // namespace engine
