/*
 * Adds keys, gamepad, tilt and on-screen controls into the engine's input, so opposite sources
 * cancel, and limits the steering, pedal and look sums to the game's range.
 */
#include "platform/input/DeviceInput.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keeps the direction: (1, 1) becomes about (0.71, 0.71), so a diagonal is no stronger than a
// straight push.
Vec2 ClampLength(Vec2 v) {
  float length = v.Length();
  return length > 1 ? v * (1 / length) : v;
}

float Unit(float value) { return std::clamp(value, -1.0f, 1.0f); }

}  // namespace

float ApplyDeadZone(float value, float deadZone) {
  float magnitude = std::fabs(value);
  if (magnitude <= deadZone) return 0;
  // With a zone of 0.2, a reading of 0.6 gives 0.4 / 0.8 = 0.5; output grows from 0 at the zone's
  // edge, without a jump.
  float scaled = std::min(1.0f, (magnitude - deadZone) / (1 - deadZone));
  return value < 0 ? -scaled : scaled;
}

float TiltFromPointer(float pointerX, int windowWidth) {
  // The minimum width of 2 keeps the divisor from being zero.
  float half = static_cast<float>(std::max(windowWidth, 2)) / 2;
  return Unit((pointerX - half) / half);
}

void FeedDevices(Engine& engine, const DeviceFrame& devices, PointerControls& pointers) {
  Input& input = engine.GetInput();
  input.SetJoystick(ClampLength(Vec2{devices.steerKeys, devices.pedalKeys} + devices.leftStick + pointers.WalkStick()));

  Vec2 drag = pointers.TakeDrag();
  input.SetAxes(Unit(devices.rightStick.x + drag.x * kLookAxisPerPixel),
                Unit(devices.rightStick.y - drag.y * kLookAxisPerPixel));

  // Every steering scheme keeps the keys and the gamepad.
  DrivingInput driving = pointers.Driving();
  driving.throttle = Unit(driving.throttle + devices.pedalKeys + devices.triggers);
  // Tilt is limited before the sum, so a tilt of 3 against a full left key gives 0, not full
  // right.
  driving.steer = Unit(driving.steer + devices.steerKeys + devices.leftStick.x + Unit(devices.tilt));
  driving.brake = devices.brake;
  input.SetDriving(driving);
}

}  // namespace engine
