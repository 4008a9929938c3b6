/*
 * Moves an object along a path's waypoints and fires the events authored for each one. Update
 * spends the frame's travel distance in passes: WalkTowardsTarget moves, then Arrive fires events
 * and picks the next target. Event calls can stop, restart or re-path the walker, so the code
 * around them compares runCount_ before and after and gives up when it changed.
 */
#include "platform/path/PathMover.h"

#include <string>

#include "platform/engine/Engine.h"

namespace engine {

size_t Path::WaypointCount() const { return GetObject().ChildCount(); }

Vec3 Path::WaypointPosition(size_t index) const {
  // An index past the end yields the path object's own position.
  if (index >= WaypointCount()) return GetTransform().Position();
  return GetObject().Child(index).GetTransform().Position();
}

void PathMover::SetPath(Path* path) { path_ = path; }

void PathMover::StartMoving() {
  Path* path = path_.Get();
  if (!path || path->WaypointCount() == 0) return;
  if (startIndex < 0 || static_cast<size_t>(startIndex) >= path->WaypointCount()) {
    GetEngine().ReportError("PathMover on '" + GetObject().Path() + "': start waypoint " + std::to_string(startIndex) +
                            " is not on its path of " + std::to_string(path->WaypointCount()));
    return;
  }
  ++runCount_;
  targetIndex_ = startIndex;
  currentIndex_ = startIndex;
  moving_ = true;
}

void PathMover::StopMoving() {
  ++runCount_;
  moving_ = false;
}

void PathMover::Update() {
  float distance = speed * GetEngine().Schedule().DeltaTime();
  // Each pass reaches at most one waypoint; a fast walker in a long frame may pass several.
  for (size_t guard = 0; moving_ && guard < 64; ++guard) {
    Path* path = path_.Get();
    if (!path || targetIndex_ < 0 || static_cast<size_t>(targetIndex_) >= path->WaypointCount()) {
      moving_ = false;  // the path went away or shrank under the walker
      return;
    }
    distance = WalkTowardsTarget(*path, distance);
    // Negative means the frame's distance ran out short of the target; zero is still an arrival.
    if (distance < 0) return;
    unsigned run = runCount_;
    Arrive();
    // An event started or stopped a run: leftover distance belongs to the old one and is dropped.
    if (run != runCount_ || !Running()) return;
  }
}

float PathMover::WalkTowardsTarget(const Path& path, float distance) {
  Transform& walker = GetTransform();
  Vec3 at = walker.Position();
  Vec3 target = path.WaypointPosition(static_cast<size_t>(targetIndex_));
  Vec3 toTarget = target - at;
  Vec3 flat{toTarget.x, 0, toTarget.z};
  // Heading ignores height, and is kept when the target is straight above, below or at the walker,
  // where no direction exists.
  if (flat.SqrLength() > 1e-8f) walker.SetRotation(Quat::LookRotation(flat));
  float remaining = toTarget.Length();
  // With 1.5 units to spend and 1 remaining, the walker lands on the target and 0.5 carries over
  // to the next leg.
  if (remaining <= arriveDistance || remaining <= distance) {
    walker.SetPosition(target);
    return distance - remaining > 0 ? distance - remaining : 0;
  }
  walker.SetPosition(at + toTarget * (distance / remaining));
  return -1;
}

void PathMover::Arrive() {
  currentIndex_ = targetIndex_;
  unsigned run = runCount_;
  FireEvents(static_cast<size_t>(currentIndex_));
  if (run != runCount_ || !moving_ || !Running()) return;
  Path* path = path_.Get();
  int next = reverse ? currentIndex_ - 1 : currentIndex_ + 1;
  // In reverse, waypoint 0 gives next = -1 and ends the walk.
  if (!path || next < 0 || static_cast<size_t>(next) >= path->WaypointCount()) {
    moving_ = false;  // end of the path
    return;
  }
  targetIndex_ = next;
}

void PathMover::FireEvents(size_t waypoint) {
  unsigned run = runCount_;
  for (size_t i = 0;; ++i) {
    // Events may swap the path, stop or restart the walker: look again after each one.
    Path* path = path_.Get();
    if (!path || i >= path->events.size() || run != runCount_ || !Running()) return;
    if (path->events[i].waypoint == waypoint) FireEvent(path->events[i]);
  }
}

void PathMover::FireEvent(const WaypointEvent& event) {
  // Copied: the call may re-author the path's event list.
  WaypointEvent call = event;
  Object& walker = GetObject();
  // The size is read again each pass because a call may change the component list; the first
  // component answering Done ends the search.
  for (size_t k = 0; k < walker.Components().size(); ++k)
    if (walker.Components()[k]->Call(call.operation, call.args) == CallResult::Done) return;
  GetEngine().ReportError("path event '" + call.operation + "' at waypoint " + std::to_string(call.waypoint) +
                          ": no component of '" + walker.Path() + "' takes it");
}

}  // namespace engine
