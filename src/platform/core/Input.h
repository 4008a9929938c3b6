#pragma once
// What the player's hands are doing, fed by the desktop's devices or the runner's commands;
// the game reads it the same way in both.

#include <array>
#include <string_view>

#include "platform/core/MathTypes.h"

namespace engine {

struct PointerState {
  bool held = false;
  bool wentDown = false;  ///< went down in this frame
  bool wentUp = false;    ///< went up in this frame
  Vec2 position;          ///< screen pixels, origin top-left
};

/// How the player steers on a touch screen: buttons, tilting the device, a wheel or a joystick.
enum class ControlScheme { TouchButtons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

/// The driving inputs come in steps of 1/kDrivingSteps: finer than any hands, stick or wheel tell
/// apart, and coarse enough that a recorded run keeps most changes in a byte.
inline constexpr float kDrivingSteps = 4096;

struct DrivingInput {
  float throttle = 0;  ///< -1..1
  float brake = 0;     ///< 0..1
  float steer = 0;     ///< -1 left .. 1 right
};

class Input {
 public:
  Vec2 Joystick() const { return joystick_; }
  void SetJoystick(Vec2 deflection);
  /// The touch axes "Horizontal" and "Vertical"; 0 for any other name.
  float Axis(std::string_view name) const;
  void SetAxes(float horizontal, float vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
  }
  /// Simultaneous pointers: the mouse or the first finger is 0, each further finger its own.
  static constexpr int kPointers = 10;
  /// A pointer's state; the primary one (0) unless a finger is named. Out of range: never held.
  const PointerState& Pointer(int finger = 0) const;
  void PointerDown(Vec2 position, int finger = 0);
  void PointerMove(Vec2 position, int finger = 0);
  void PointerUp(int finger = 0);
  /// Puts a pointer in a recorded state, edges included (a replay); out of range: nothing.
  void RestorePointer(int finger, const PointerState& state) {
    if (finger >= 0 && finger < kPointers) pointers_[finger] = state;
  }
  /// Whether the device has a tilt sensor (a phone); without one the tilt scheme steers by the
  /// mouse's place across the window.
  bool HasTiltSensor() const { return tiltSensor_; }
  void SetTiltSensor(bool present) { tiltSensor_ = present; }
  /// The steering scheme this engine's player chose (the vehicle package keeps it in the store).
  ControlScheme Scheme() const { return scheme_; }
  void SetScheme(ControlScheme scheme) { scheme_ = scheme; }
  const DrivingInput& Driving() const { return driving_; }
  /// Kept on the steps of kDrivingSteps, within their ranges; a value that is no number is 0.
  void SetDriving(DrivingInput input);

  /// Called by the engine after each frame: the edges last one frame.
  void EndFrame() {
    for (PointerState& pointer : pointers_) pointer.wentDown = pointer.wentUp = false;
  }

 private:
  Vec2 joystick_;
  float horizontal_ = 0;
  float vertical_ = 0;
  std::array<PointerState, kPointers> pointers_;
  DrivingInput driving_;
  bool tiltSensor_ = false;
  ControlScheme scheme_ = ControlScheme::TouchButtons;
};

}  // namespace engine
