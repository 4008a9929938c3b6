#pragma once
// Walkers follow authored paths: a path is an object whose children, in order, are the
// waypoints (so a path laid inside the bus moves with the bus). Each waypoint may carry
// events, operation names called on the walker's own components when it reaches it.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Operation.h"

namespace engine {

struct WaypointEvent {
  size_t waypoint = 0;
  std::string operation;  ///< e.g. "SitNow", "StopAndTurnArround", "MoveNow"
  Args args;
};

/// The authored path: waypoints are the children of its object, events are per waypoint.
class Path : public Component {
 public:
  std::string_view ClassName() const override { return "Path"; }
  std::vector<WaypointEvent> events;
  size_t WaypointCount() const;
  Vec3 WaypointPosition(size_t index) const;
};

class PathMover : public Behaviour {
 public:
  std::string_view ClassName() const override { return "PathMover"; }

  float speed = 3;  ///< units per second
  float arriveDistance = 0.05f;
  bool reverse = false;  ///< walk towards waypoint 0
  int startIndex = 0;    ///< waypoint the next Start heads for first

  void SetPath(Path* path);
  Path* GetPath() const { return path_.Get(); }
  /// Begins walking from where the walker stands towards `startIndex`, then on along the path.
  void StartMoving();
  void StopMoving();
  bool Moving() const { return moving_; }
  /// The waypoint last reached (or, before any, the one headed for).
  int CurrentIndex() const { return currentIndex_; }

  void Update() override;

 private:
  /// Walks up to `distance` towards the target; returns the distance left after arriving.
  float WalkTowardsTarget(const Path& path, float distance);
  void Arrive();
  void FireEvents(size_t waypoint);
  void FireEvent(const WaypointEvent& event);

  Handle<Path> path_;
  bool moving_ = false;
  int currentIndex_ = 0;
  int targetIndex_ = 0;
  unsigned runCount_ = 0;  ///< bumped by every start and stop, so events that restart are seen
};

}  // namespace engine
