#include "world/WayPointHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldWriter.h"
#include "platform/core/Object.h"
#include "world/StoppingPointHandler.h"

namespace game {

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

void WayPointHandler::Start() {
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
  engine::Transform& self = GetTransform();
  WPdistance = engine::Vec3::Distance(waypoint->Position(), self.Position());
  if (WPdistance <= kReachDistance) {
    ++pointer;
    if (static_cast<size_t>(pointer) >= WayPoints->ChildCount()) pointer = 0;
    waypoint = CurrentWaypoint();
  }
  const float dt = GetEngine().DeltaTime();
  TargetPoint = waypoint->Position() - self.Position();
  // Standing on the waypoint gives no heading to turn to; keep the current one.
  if (!engine::Vec3::ApproximatelyEqual(TargetPoint, engine::Vec3::Zero())) {
    TargetRotation = engine::Quat::LookRotation(TargetPoint, engine::Vec3::Up());
    self.SetRotation(engine::Quat::Slerp(self.Rotation(), TargetRotation, engine::Clamp01(dt * RotationSpeed)));
  }
  self.SetPosition(self.Position() + self.Forward() * (dt * MoveSpeed));
}

void WayPointHandler::Describe(engine::FieldWriter& out) const {
  out.Field("WPdistance", WPdistance);
  out.Field("PlayerObject", PlayerObject);
  out.Field("WayPoints", WayPoints);
  out.Field("MoveSpeed", MoveSpeed);
  out.Field("RotationSpeed", RotationSpeed);
  out.Field("TargetPoint", TargetPoint);
  out.Field("pointer", pointer);
}

}  // namespace game
