#include "world/WayPointHandler.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "world/StoppingPointHandler.h"
#include "world/WayPointTraffic.h"

namespace game {

namespace {
/// World units the stretch ahead is narrower than the car on each side.
constexpr float kSideMargin = 0.05f;
}  // namespace

engine::Transform* WayPointHandler::CurrentWaypoint() const {
  engine::Transform* container = WayPoints.Get();
  if (!container) return nullptr;
  const engine::Object& loop = container->GetObject();
  if (pointer < 0 || static_cast<size_t>(pointer) >= loop.ChildCount()) return nullptr;
  return &loop.Child(static_cast<size_t>(pointer)).GetTransform();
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

WayPointTraffic* WayPointHandler::Traffic() const {
  WayPointTraffic* traffic = traffic_.Get();
  return traffic && traffic->Running() ? traffic : nullptr;
}

void WayPointHandler::Awake() {
  if (engine::Object* parent = GetObject().Parent()) traffic_ = parent->GetComponentInParent<WayPointTraffic>();
}

unsigned WayPointHandler::FrameHooks() const { return Traffic() ? 0u : unsigned{engine::kUpdateHook}; }

void WayPointHandler::OnEnable() {
  // Its first join waits for the start that places it on its waypoint.
  if (WayPointTraffic* traffic = Traffic(); traffic && Started()) traffic->Join(*this);
}

void WayPointHandler::OnDisable() {
  if (WayPointTraffic* traffic = traffic_.Get()) traffic->Leave(*this);
}

void WayPointHandler::Start() {
  solid_ = GetObject().GetComponent<engine::Collider>();
  if (engine::Transform* waypoint = CurrentWaypoint()) {
    GetTransform().SetPosition(waypoint->Position());
    GetTransform().SetRotation(waypoint->Rotation());
  }
  if (WayPointTraffic* traffic = Traffic()) traffic->Join(*this);
}

void WayPointHandler::Update() { StopFollowPlayer(); }

void WayPointHandler::StopFollowPlayer() {
  if (HaltedByLatestZone()) return;
  engine::Transform& self = GetTransform();
  CarPose pose{self.LocalPosition(), self.LocalRotation(), self.Position(), self.Rotation()};
  if (Drive(pose, self.ParentPose(), GetEngine().Schedule().DeltaTime(), true))
    self.SetLocalPose(pose.localPosition, pose.localRotation, pose.position, pose.rotation);
}

bool WayPointHandler::Drive(CarPose& pose, const engine::Transform::Pose* parent, float dt, bool mayBeBlocked) {
  if (!Aim(pose, dt, mayBeBlocked)) return false;
  if (Turns()) {
    TargetRotation = engine::Quat::LookRotation(TargetPoint, engine::Vec3::Up());
    Turn(pose, parent, TurnedTowardsTarget(pose, dt));
  }
  Advance(pose, parent, dt);
  return true;
}

bool WayPointHandler::Aim(const CarPose& pose, float dt, bool mayBeBlocked) {
  engine::Transform* waypoint = CurrentWaypoint();
  if (!waypoint) return false;
  // A solid car never drives into the bus: it would shove it through walls.
  if (mayBeBlocked && WayAheadBlocked(dt * MoveSpeed)) return false;
  engine::Vec3 target = waypoint->Position();
  WPdistance = engine::Vec3::Distance(target, pose.position);
  if (WPdistance <= kReachDistance) {
    ++pointer;
    if (static_cast<size_t>(pointer) >= WayPoints->GetObject().ChildCount()) pointer = 0;
    target = CurrentWaypoint()->Position();
  }
  TargetPoint = target - pose.position;
  return true;
}

bool WayPointHandler::Turns() const {
  // Standing on the waypoint gives no heading to turn to; keep the current one.
  return !engine::Vec3::ApproximatelyEqual(TargetPoint, engine::Vec3::Zero());
}

engine::Quat WayPointHandler::TurnedTowardsTarget(const CarPose& pose, float dt) const {
  return engine::Quat::Slerp(pose.rotation, TargetRotation, engine::Clamp01(dt * RotationSpeed));
}

void WayPointHandler::Turn(CarPose& pose, const engine::Transform::Pose* parent, engine::Quat turned) {
  // Set as the transform would set it, and read back as it would read it.
  pose.localRotation = engine::Transform::LocalRotation(parent, turned);
  pose.rotation = engine::Transform::WorldRotation(parent, pose.localRotation);
}

void WayPointHandler::Advance(CarPose& pose, const engine::Transform::Pose* parent, float dt) const {
  const engine::Vec3 ahead = pose.position + pose.rotation * engine::Vec3::Forward() * (dt * MoveSpeed);
  pose.localPosition = engine::Transform::LocalPosition(parent, ahead);
  pose.position = engine::Transform::WorldPosition(parent, pose.localPosition);
}

}  // namespace game
