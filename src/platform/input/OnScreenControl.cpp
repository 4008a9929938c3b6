/*
 * Finds on-screen controls by the role on their object and decides which roles show under a
 * steering scheme. ControlShown holds the rule; DrivingControlsUp and ShownUnderScheme apply it to
 * the scheme currently set in the engine's input.
 */
#include "platform/input/OnScreenControl.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Widget.h"

namespace engine {

std::optional<ControlRole> RoleOf(const Object& object) {
  const auto* control = object.GetComponent<OnScreenControl>();
  if (!control) return std::nullopt;
  return control->role;
}

const Widget* FindControl(const Engine& engine, ControlRole role) {
  const Widget* found = nullptr;
  engine.Tree().VisitRunning([&](Object& object) {
    // An object without a control yields nullopt, which differs from every role, so it is passed
    // over too.
    if (RoleOf(object) != role) return true;
    auto* widget = object.GetComponent<Widget>();
    if (widget && widget->Running()) found = widget;
    return true;
  });
  return found;
}

bool ControlShown(ControlRole role, ControlScheme scheme) {
  switch (role) {
    case ControlRole::SteerLeft:
    case ControlRole::SteerRight:
      return scheme == ControlScheme::TouchButtons;
    case ControlRole::Wheel:
      return scheme == ControlScheme::SteeringWheel;
    case ControlRole::DrivingStick:
      return scheme == ControlScheme::Joystick;
    case ControlRole::Throttle:
    case ControlRole::Brake:
      // The pedals serve both the touch buttons and the wheel; the driving stick has its own up
      // and down.
      return scheme != ControlScheme::Joystick;
    case ControlRole::WalkStick:
      return true;
  }
  return true;
}

bool DrivingControlsUp(const Engine& engine) {
  const ControlScheme scheme = engine.GetInput().Scheme();
  bool up = false;
  engine.Tree().VisitRunning([&](Object& object) {
    std::optional<ControlRole> role = RoleOf(object);
    const auto* widget = object.GetComponent<Widget>();
    // `up` is overwritten at each object visited, so the first match has to end the visit by
    // returning false.
    up = role && *role != ControlRole::WalkStick && widget && widget->Running() && ControlShown(*role, scheme);
    return !up;
  });
  return up;
}

bool ShownUnderScheme(const Object& object) {
  std::optional<ControlRole> role = RoleOf(object);
  return !role || ControlShown(*role, object.GetEngine().GetInput().Scheme());
}

}  // namespace engine
