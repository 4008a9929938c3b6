#pragma once
// The watcher's own camera: flies anywhere over the level, turned by the mouse or a finger and
// moved by keys, never part of the run it looks at.

#include "platform/core/MathTypes.h"

namespace runner {

class FreeCamera {
 public:
  static constexpr float kFlySpeed = 18;       ///< units per second at full deflection
  static constexpr float kTurnDegrees = 0.2f;  ///< degrees per pixel dragged
  static constexpr float kLowestPitch = -85, kHighestPitch = 85;
  static constexpr float kLowestEye = 0.5f;  ///< units above the ground

  /// Stands where `position` is, looking along `forward` (the view that was shown).
  void StartAt(engine::Vec3 position, engine::Vec3 forward);
  /// Moves along the view: `along` forward, `aside` right, `up` up, each -1..1, for `seconds`.
  void Fly(float along, float aside, float up, float seconds);
  /// Turns by a drag of `dx`, `dy` pixels (right and down positive).
  void Turn(float dx, float dy);

  engine::Vec3 Position() const { return position_; }
  engine::Quat Rotation() const;

 private:
  engine::Vec3 position_;
  float yawDegrees_ = 0;
  float pitchDegrees_ = 15;  ///< positive looks down
};

}  // namespace runner
