#pragma once
// What a shell's devices add up to in the game's input, the same in every shell: the keys, the
// gamepads' sticks and triggers, the tilt (or what stands for it) and the on-screen controls the
// fingers hold, each clamped to the range the game reads.

#include "platform/engine/Engine.h"
#include "platform/input/PointerControls.h"

namespace engine {

/// A gamepad stick's dead zone, of full deflection.
inline constexpr float kStickDeadZone = 0.2f;
/// Look axis per reference pixel that a finger or the mouse drags across the free screen.
inline constexpr float kLookAxisPerPixel = 0.05f;

/// A stick reading with the dead zone taken out and the rest rescaled to 0..1.
float ApplyDeadZone(float value, float deadZone = kStickDeadZone);

/// Where no tilt sensor is, the pointer's place across the window stands for the phone's tilt:
/// -1 at the left edge, 1 at the right.
float TiltFromPointer(float pointerX, int windowWidth);

/// This frame's devices in the game's terms.
struct DeviceFrame {
  float steerKeys = 0;  ///< steer right held minus steer left held, -1..1
  float pedalKeys = 0;  ///< throttle held minus reverse held, -1..1
  float brake = 0;      ///< 0..1
  Vec2 leftStick;       ///< -1..1 each, up positive
  Vec2 rightStick;      ///< -1..1 each, up positive
  float triggers = 0;   ///< right trigger minus left, -1..1
  float tilt = 0;       ///< steering by tilt, -1 left .. 1 right (0 unless that scheme is chosen)
};

/// Sets the engine's joystick, touch axes and driving input from the devices and from the
/// on-screen controls the pointers hold; takes the pointers' drag of the free screen.
void FeedDevices(Engine& engine, const DeviceFrame& devices, PointerControls& pointers);

}  // namespace engine
