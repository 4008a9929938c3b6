#include "platform/core/Input.h"

namespace engine {

void Input::SetJoystick(Vec2 deflection) {
  // The on-screen stick cannot leave its ring.
  float length = deflection.Length();
  joystick_ = length > 1.0f ? deflection * (1.0f / length) : deflection;
}

float Input::Axis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  return 0;
}

void Input::PointerDown(Vec2 position) {
  pointer_.held = true;
  pointer_.wentDown = true;
  pointer_.position = position;
}

void Input::PointerUp() {
  if (pointer_.held) pointer_.wentUp = true;
  pointer_.held = false;
}

}  // namespace engine
