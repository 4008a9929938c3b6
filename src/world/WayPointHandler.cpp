#include "world/WayPointHandler.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "world/StoppingPointHandler.h"

namespace game {

namespace {
/// World units the stretch ahead is narrower than the car on each side.
constexpr float kSideMargin = 0.05f;
}  // namespace

engine::Transform* WayPointHandler::CurrentWaypoint() const {
  engine::Transform* container = WayPoints.Get();
  if (!container || pointer < 0 || static_cast<size_t>(pointer) >= container->ChildCount()) return nullptr;
  return &container->GetChild(static_cast<size_t>(pointer));
}

bool WayPointHandler::HaltedByLatestZone() const {
  // With no stopping zone in the scene nothing halts the traffic.
  StoppingPointHandler* zone = StoppingPointHandler::instance(GetEngine()).Get();
  return zone && zone->entered;
}

bool WayPointHandler::WayAheadBlocked(float step) const {
  const engine::Collider* solid = solid_.Get();
  if (!solid || !solid->Running() || solid->isTrigger || !(step > 0)) return false;
  // The stretch of road just in front of the car, a hair narrower and lower than the car so
  // that a bus pressed against its side does not count as in its way.
  // The physics world has the car's box already unless the car moved since the last step.
  const engine::Physics& physics = GetEngine().GetPhysics();
  const engine::OrientedBox* known = physics.CurrentWorldBox(*solid);
  engine::OrientedBox ahead = known ? *known : solid->WorldBox();
  const float length = step + kClearance;
  ahead.center += ahead.rotation * engine::Vec3::Forward() * (ahead.halfExtents.z + length * 0.5f);
  ahead.halfExtents = {std::max(0.0f, ahead.halfExtents.x - kSideMargin),
                       std::max(0.0f, ahead.halfExtents.y - kSideMargin), length * 0.5f};
  return physics.BodyOverlaps(ahead);
}

void WayPointHandler::Start() {
  solid_ = GetObject().GetComponent<engine::Collider>();
  if (engine::Transform* waypoint = CurrentWaypoint()) {
    GetTransform().SetPosition(waypoint->Position());
    GetTransform().SetRotation(waypoint->Rotation());
  }
}

void WayPointHandler::Update() { StopFollowPlayer(); }

void WayPointHandler::StopFollowPlayer() {
  if (HaltedByLatestZone()) return;
  engine::Transform* waypoint = CurrentWaypoint();
  if (!waypoint) return;
  const float dt = GetEngine().Schedule().DeltaTime();
  // A solid car never drives into the bus: it would shove it through walls.
  if (WayAheadBlocked(dt * MoveSpeed)) return;
  engine::Transform& self = GetTransform();
  WPdistance = engine::Vec3::Distance(waypoint->Position(), self.Position());
  if (WPdistance <= kReachDistance) {
    ++pointer;
    if (static_cast<size_t>(pointer) >= WayPoints->ChildCount()) pointer = 0;
    waypoint = CurrentWaypoint();
  }
  TargetPoint = waypoint->Position() - self.Position();
  // Standing on the waypoint gives no heading to turn to; keep the current one.
  if (!engine::Vec3::ApproximatelyEqual(TargetPoint, engine::Vec3::Zero())) {
    TargetRotation = engine::Quat::LookRotation(TargetPoint, engine::Vec3::Up());
    self.SetRotation(engine::Quat::Slerp(self.Rotation(), TargetRotation, engine::Clamp01(dt * RotationSpeed)));
  }
  self.SetPosition(self.Position() + self.Forward() * (dt * MoveSpeed));
}

}  // namespace game
