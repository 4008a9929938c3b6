#include "platform/input/DrivingControls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FloatMath.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetSearch.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;

}  // namespace

bool DrivingWidgetShown(std::string_view objectName) {
  ControlScheme scheme = VehicleController::GlobalScheme();
  if (objectName == "SteerLeft" || objectName == "SteerRight") return scheme == ControlScheme::TouchButtons;
  if (objectName == DrivingControls::kWheelName) return scheme == ControlScheme::SteeringWheel;
  if (objectName == DrivingControls::kJoystickName) return scheme == ControlScheme::Joystick;
  if (objectName == "Throttle" || objectName == "Brake") return scheme != ControlScheme::Joystick;
  return true;
}

bool DrivingControlsUp(const Engine& engine) {
  static constexpr std::string_view kControls[] = {
      "Throttle", "Brake", "SteerLeft", "SteerRight", DrivingControls::kWheelName, DrivingControls::kJoystickName};
  bool up = false;
  engine.VisitRunning([&](Object& object) {
    const std::string_view name = object.Name();
    const auto* widget = object.GetComponent<Widget>();
    up = widget && widget->Running() &&
         std::find(std::begin(kControls), std::end(kControls), name) != std::end(kControls) && DrivingWidgetShown(name);
    return !up;
  });
  return up;
}

float TurnDegrees(Vec2 centre, Vec2 from, Vec2 to) {
  Vec2 a = from - centre, b = to - centre;
  return Atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * kDegreesPerRadian;
}

bool DrivingControls::PointerDown(const Engine& engine, Vec2 referencePoint) {
  for (auto [name, held] : {std::pair{kWheelName, Held::Wheel}, std::pair{kJoystickName, Held::Joystick}}) {
    const Widget* widget = FindWidget(engine, name);
    if (!widget || !DrivingWidgetShown(name) || !widget->Contains(referencePoint)) continue;
    held_ = held;
    centre_ = {widget->x + widget->width / 2, widget->y + widget->height / 2};
    radius_ = std::max(widget->width / 2, 1.0f);
    pointer_ = referencePoint;
    wheelDegrees_ = 0;
    return true;
  }
  return false;
}

void DrivingControls::PointerMove(Vec2 referencePoint) {
  if (held_ == Held::Wheel) {
    // Turn by turn, so the wheel follows a hand that goes round past the bottom.
    wheelDegrees_ += TurnDegrees(centre_, pointer_, referencePoint);
    wheelDegrees_ = std::clamp(wheelDegrees_, -kWheelLockDegrees, kWheelLockDegrees);
  }
  pointer_ = referencePoint;
}

void DrivingControls::PointerUp() {
  held_ = Held::Nothing;
  wheelDegrees_ = 0;
}

DrivingInput DrivingControls::Read() const {
  DrivingInput input;
  if (held_ == Held::Wheel) input.steer = wheelDegrees_ / kWheelLockDegrees;
  if (held_ == Held::Joystick) {
    Vec2 offset = (pointer_ - centre_) * (1 / radius_);
    input.steer = std::clamp(offset.x, -1.0f, 1.0f);
    input.throttle = std::clamp(-offset.y, -1.0f, 1.0f);
  }
  return input;
}

}  // namespace engine
