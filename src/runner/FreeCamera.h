#pragma once
// The watcher's own camera, never part of the run it looks at: it circles a point of the level at
// a distance, turned round it by the mouse, a finger or a stick and brought nearer or further by
// the wheel or a pinch. Started behind the bus it circles the bus and goes along with it, until
// keys, two fingers or a stick move it across the level: from then on it stays where it is put.
// It never goes under the ground.

#include "platform/core/MathTypes.h"

namespace runner {

class FreeCamera {
 public:
  static constexpr float kFlySpeed = 18;         ///< units per second at full deflection
  static constexpr float kOrbitDegrees = 0.25f;  ///< degrees per pixel dragged
  static constexpr float kLowestPitch = -60, kHighestPitch = 85;
  static constexpr float kLowestEye = 0.5f;  ///< units above the ground
  /// Units from the eye to the point circled: the nearest keeps the eye out of a bus circled.
  static constexpr float kNearest = 8, kFurthest = 120;
  /// Started nearer than this to the bus (from the driver's seat), it stands back this far behind
  /// the bus and this many degrees above it, as a chase view would.
  static constexpr float kStandBack = 16, kStandBackPitch = 20;
  static constexpr float kZoomPerNotch = 0.85f;  ///< the distance's factor for a notch nearer
  /// Units the circled point moves for a pixel dragged by two fingers, per unit of distance (at
  /// that rate a point under the fingers about keeps up with them).
  static constexpr float kPanPerPixel = 0.0016f;

  /// Stands where `position` is, looking along `forward` (the view that was shown), circling
  /// `pivot` (what that view followed) and going along with it (Follow); from nearer than
  /// kStandBack it stands back behind `pivot`, looking along `forward` across the ground.
  void StartAt(engine::Vec3 position, engine::Vec3 forward, engine::Vec3 pivot);
  /// The same, circling the point `distance` ahead along `forward`, following nothing.
  void StartAt(engine::Vec3 position, engine::Vec3 forward, float distance = 20);
  /// Whether it goes along with what it was started behind (until it is moved).
  bool Following() const { return following_; }
  /// What it follows stands at `pivot` now: the eye keeps its distance and bearing from it.
  void Follow(engine::Vec3 pivot);
  /// Moves the eye and the point it circles: `along` ahead across the ground, `aside` right, `up`
  /// up, each -1..1, for `seconds`. Moved, it follows nothing any more.
  void Fly(float along, float aside, float up, float seconds);
  /// Turns round the point by a drag of `dx`, `dy` pixels (right and down positive).
  void Orbit(float dx, float dy);
  /// Moves across the ground as a drag of `dx`, `dy` pixels pulls the level (right, down positive).
  void Pan(float dx, float dy);
  /// Nearer to the point by `notches` (negative: further).
  void Zoom(float notches);

  engine::Vec3 Position() const;
  engine::Quat Rotation() const;
  engine::Vec3 Pivot() const { return pivot_; }
  float Distance() const { return distance_; }

 private:
  /// Keeps the pitch within its range and the eye above the ground.
  void Settle();

  engine::Vec3 pivot_;
  float distance_ = 20;
  float yawDegrees_ = 0;
  float pitchDegrees_ = 15;  ///< positive looks down
  bool following_ = false;
};

}  // namespace runner
