#pragma once
// Roadside traffic: drives an endless loop through the children of its waypoint container.

#include <cstddef>
#include <string_view>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Transform.h"

namespace engine {
class Collider;
}

namespace game {

class WayPointTraffic;

class WayPointHandler : public engine::Declared<WayPointHandler> {
 public:
  /// A waypoint this close counts as reached.
  static constexpr float kReachDistance = 5.0f;
  /// A car with a solid box keeps this far behind a rigid body in its way (the bus, the driver
  /// on foot), world units, and stands still until the way is clear.
  static constexpr float kClearance = 1.0f;

  float WPdistance = 0;
  engine::Handle<engine::Transform> PlayerObject;
  engine::Handle<engine::Transform> WayPoints;
  float MoveSpeed = 0;
  float RotationSpeed = 1;
  engine::Vec3 TargetPoint;
  int pointer = 0;
  engine::Quat TargetRotation;

  /// Where the car stands: its transform's local pose and the world pose that gives.
  struct CarPose {
    engine::Vec3 localPosition;
    engine::Quat localRotation;
    engine::Vec3 position;
    engine::Quat rotation;
  };

  /// One frame of driving towards the current waypoint.
  void StopFollowPlayer();
  /// The same frame from `pose`, under a parent at `parent` (nullptr: at the root), once the
  /// zone in the static slot has let the traffic move; `pose` becomes the pose to set. A traffic
  /// that knows no rigid body is near says so with `mayBeBlocked` false. Whether it moved.
  bool Drive(CarPose& pose, const engine::Transform::Pose* parent, float dt, bool mayBeBlocked);

  std::string_view ClassName() const override { return "WayPointHandler"; }
  bool IsGameComponent() const override { return true; }
  /// A car of a traffic is driven by it, in its one pass over the cars.
  unsigned FrameHooks() const override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  friend class WayPointTraffic;

  // Drive's steps, in order; a traffic takes each step for all its cars before the next.
  /// Picks the waypoint to head for (on to the next once this one is reached) and the way to it,
  /// `TargetPoint`; false when the car stands this frame (no waypoint, or a body in its way).
  bool Aim(const CarPose& pose, float dt, bool mayBeBlocked);
  /// Whether the way to the waypoint gives a heading; `TargetRotation` is then the look rotation
  /// along it.
  bool Turns() const;
  /// The car's rotation turned this frame's part of the way to `TargetRotation`.
  engine::Quat TurnedTowardsTarget(const CarPose& pose, float dt) const;
  /// `pose` given the world rotation `turned`.
  static void Turn(CarPose& pose, const engine::Transform::Pose* parent, engine::Quat turned);
  /// `pose` moved this frame's way along its heading.
  void Advance(CarPose& pose, const engine::Transform::Pose* parent, float dt) const;

  /// Child `pointer` of the container, or nullptr when there is no such waypoint.
  engine::Transform* CurrentWaypoint() const;
  bool HaltedByLatestZone() const;
  /// Whether moving `step` on along its heading would bring its solid box within kClearance
  /// of a rigid body.
  bool WayAheadBlocked(float step) const;
  /// The traffic this car is driven by while it runs, or nullptr when it drives itself.
  WayPointTraffic* Traffic() const;

  /// The car's own solid box, found once before the first frame.
  engine::Handle<engine::Collider> solid_;
  /// The traffic of the level it belongs to, found when it first runs.
  engine::Handle<WayPointTraffic> traffic_;
  /// Its place in the traffic's cars while it is one of them.
  size_t trafficSlot_ = SIZE_MAX;

 public:
  static constexpr engine::DumpField<WayPointHandler> kFields[] = {
      engine::Field<&WayPointHandler::WPdistance>("WPdistance"),
      engine::Field<&WayPointHandler::PlayerObject>("PlayerObject"),
      engine::Field<&WayPointHandler::WayPoints>("WayPoints"),
      engine::Field<&WayPointHandler::MoveSpeed>("MoveSpeed"),
      engine::Field<&WayPointHandler::RotationSpeed>("RotationSpeed"),
      engine::Field<&WayPointHandler::TargetPoint>("TargetPoint"),
      engine::Field<&WayPointHandler::pointer>("pointer"),
  };
};

}  // namespace game
