#pragma once
// The on-screen driving controls a pointer holds: the steering wheel (turned round its centre,
// springing back when let go) and the driving joystick (across steers, up and down is the
// throttle and the brake). Each takes the pointer only under its own control scheme.

#include "platform/core/Input.h"
#include "platform/core/MathTypes.h"
#include "platform/engine/Engine.h"

namespace engine {

class DrivingControls {
 public:
  static constexpr float kWheelLockDegrees = 150;  ///< the turn that gives full lock

  /// Takes the pointer when it lands on the control the scheme shows (reference pixels).
  bool PointerDown(const Engine& engine, Vec2 referencePoint);
  void PointerMove(Vec2 referencePoint);
  void PointerUp();
  bool Holding() const { return held_ != Held::Nothing; }
  /// What the held control asks of the vehicle (zero when none is held).
  DrivingInput Read() const;

 private:
  enum class Held { Nothing, Wheel, Joystick };

  Held held_ = Held::Nothing;
  Vec2 centre_;       ///< reference pixels
  float radius_ = 1;  ///< reference pixels
  Vec2 pointer_;      ///< reference pixels
  float wheelDegrees_ = 0;
};

/// The signed turn in degrees from one point to another round a centre, clockwise on the screen
/// (y down) positive, in -180..180.
float TurnDegrees(Vec2 centre, Vec2 from, Vec2 to);

}  // namespace engine
