#include "platform/path/PathMover.h"

#include "platform/core/Engine.h"

namespace engine {

size_t Path::WaypointCount() const { return GetObject().ChildCount(); }

Vec3 Path::WaypointPosition(size_t index) const {
  if (index >= WaypointCount()) return GetTransform().Position();
  return GetObject().Child(index).GetTransform().Position();
}

void PathMover::SetPath(Path* path) { path_ = path; }
void PathMover::StartMoving() {}
void PathMover::StopMoving() { moving_ = false; }
void PathMover::Update() {}
void PathMover::Arrive() {}

}  // namespace engine
