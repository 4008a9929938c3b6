#pragma once
// The on-screen driving controls. The content marks each control's widget with its role; the
// pointer controls, the drawing and the touch player find and read controls by role alone, so
// the engine layer never depends on what the content calls them.

#include <optional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Input.h"

namespace engine {

class Engine;
class Object;
class Widget;

enum class ControlRole {
  WalkStick,     ///< the joystick the driver walks with on foot
  Throttle,      ///< held: drive forward (the touch scheme's and the wheel's pedal)
  Brake,         ///< held: brake, then reverse
  SteerLeft,     ///< held: full lock left (the touch scheme)
  SteerRight,    ///< held: full lock right (the touch scheme)
  Wheel,         ///< turned round its centre (the wheel scheme)
  DrivingStick,  ///< across steers, up and down drives and brakes (the joystick scheme)
};

/// Marks its object's widget as the on-screen control of a role.
class OnScreenControl : public Component {
 public:
  ControlRole role = ControlRole::Throttle;

  std::string_view ClassName() const override { return "OnScreenControl"; }
};

/// The role of the control on this object; nullopt for any other object.
std::optional<ControlRole> RoleOf(const Object& object);
/// The running widget of the control with this role (the last in the scene's order), or nullptr.
const Widget* FindControl(const Engine& engine, ControlRole role);
/// Whether a control of this role shows under the steering scheme.
bool ControlShown(ControlRole role, ControlScheme scheme);
/// Whether the bus is being driven by hand: a driving control of the chosen scheme is on the
/// screen. Keys that both drive and move the focus then only drive.
bool DrivingControlsUp(const Engine& engine);
/// Whether the object shows under its engine's steering scheme: a control only under the
/// schemes that use it, any other object always.
bool ShownUnderScheme(const Object& object);

}  // namespace engine
