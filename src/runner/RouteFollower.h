#pragma once
// Pure pursuit along a line of guide points on the ground: steer towards a point some way
// ahead on the line, slow down before sharp bends and come to rest at the line's end.

#include <vector>

#include "platform/core/MathTypes.h"

namespace runner {

/// The vehicle as the follower needs it: where it is, where it points, how fast it goes.
struct VehiclePose {
  engine::Vec3 position;
  engine::Vec3 forward{0, 0, 1};
  float speed = 0;  ///< signed, along forward
};

struct VehicleLimits {
  float topSpeed = 18;
  float wheelBase = 6;
  float maxSteerAngle = 35;  ///< degrees at full lock at the vehicle's speed now
  float braking = 14;        ///< units per second squared
};

struct Pedals {
  float throttle = 0;
  float brake = 0;
  float steer = 0;
  friend bool operator==(const Pedals&, const Pedals&) = default;
};

class RouteFollower {
 public:
  /// Slowest speed aimed for in a bend or at the end, units per second.
  static constexpr float kCrawlSpeed = 3.5f;
  /// Distance from the end at which it stands on the brake.
  static constexpr float kArrivedWithin = 1.5f;

  /// A new line; the follower starts from the part of it nearest to the vehicle.
  void SetRoute(std::vector<engine::Vec3> points);
  const std::vector<engine::Vec3>& Route() const { return points_; }
  /// Distance along the line from the vehicle's projection to the end.
  float Remaining() const { return remaining_; }

  /// `now`: game seconds, for noticing that the vehicle makes no headway against something
  /// (it then backs off a little before trying again).
  Pedals Follow(const VehiclePose& pose, const VehicleLimits& limits, double now = 0);
  bool Reversing(double now) const { return now < reverseUntil_; }

  /// Game seconds without headway before backing off, and how long it backs.
  static constexpr double kStuckSeconds = 1.5;
  static constexpr double kReverseSeconds = 2.0;
  /// After backing off it drives this far beside the line (a lane), for this much of the line,
  /// to get round what stopped it (a car standing in its lane); the side changes each time.
  static constexpr float kSidestep = 4.5f;
  static constexpr float kSidestepLength = 30.0f;

 private:
  void Project(engine::Vec3 position);
  Pedals Pursue(const VehiclePose& pose, const VehicleLimits& limits);
  engine::Vec3 PointAhead(float distance) const;
  float BendAhead(const VehiclePose& pose, float distance) const;

  std::vector<engine::Vec3> points_;
  size_t segment_ = 0;  ///< segment the vehicle is on: points_[segment_] .. points_[segment_ + 1]
  float along_ = 0;     ///< distance from points_[segment_] along it
  float remaining_ = 0;
  bool fresh_ = true;
  double stuckSince_ = -1;
  double reverseUntil_ = -1;
  float side_ = 1;           ///< +1 right of the line, -1 left: the side of the next sidestep
  float sidestep_ = 0;       ///< signed offset from the line now
  float sidestepUntil_ = 0;  ///< remaining distance at which the sidestep ends
};

/// Signed angle in degrees from `from` to `to` about the vertical axis (positive: to the right).
float SignedYawBetween(engine::Vec3 from, engine::Vec3 to);

/// The joystick deflection that walks a figure whose body has `bodyRotation` from `from`
/// towards `to`; the game shapes the stick's diagonals, which this undoes. Length at most 1.
engine::Vec2 JoystickToward(engine::Quat bodyRotation, engine::Vec3 from, engine::Vec3 to, float slowWithin);

}  // namespace runner
