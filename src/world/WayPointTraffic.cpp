#include "world/WayPointTraffic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/Object.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "world/StoppingPointHandler.h"

namespace game {

namespace {

/// Bit for bit: a parent that moved by a sign of zero gives its children other bits too.
bool SamePose(const engine::Transform::Pose& a, const engine::Transform::Pose& b) {
  constexpr size_t kWords = sizeof(engine::Transform::Pose) / sizeof(uint32_t);
  uint32_t x[kWords], y[kWords];
  std::memcpy(x, &a, sizeof x);
  std::memcpy(y, &b, sizeof y);
  for (size_t k = 0; k < kWords; ++k)
    if (x[k] != y[k]) return false;
  return true;
}

/// Distance from `position` within which the box lies, stretched along its forward axis as far
/// as a look ahead reaches (its half length along the others, at most their sum).
float ReachOf(const engine::OrientedBox& box, engine::Vec3 position) {
  const engine::Vec3 half = box.halfExtents;
  return (box.center - position).Length() + std::fabs(half.x) + std::fabs(half.y) + std::fabs(half.z);
}

/// Rounding in the look ahead's own arithmetic stays well inside this, world units.
constexpr float kNearMargin = 0.05f;

}  // namespace

void WayPointTraffic::Update() {
  const float dt = GetEngine().Schedule().DeltaTime();
  DriveCars(dt);
  for (HeliFanRotation* spinner : spinners_) spinner->Spin(dt);
}

void WayPointTraffic::DriveCars(float dt) {
  // While the bus is inside the zone that started last, every car of the scene stands; their
  // wheels turn on unless their own zone stopped them.
  const StoppingPointHandler* zone = StoppingPointHandler::instance(GetEngine()).Get();
  if (zone && zone->entered) return;
  // Each step of the drive is taken for every car before the next step: a car's turn is one long
  // chain of square roots and divisions, and the chains of several cars then overlap instead of
  // each waiting on the last. The cars never meet one another, so the order is free.
  for (Car& car : cars_) {
    Refresh(car);
    const bool near = BodyNear(car, dt * car.mover->MoveSpeed);
    car.moves = car.mover->Aim(car.pose, dt, near);
    car.turns = car.moves && car.mover->Turns();
  }
  for (Car& car : cars_)
    if (car.turns) car.mover->TargetRotation = engine::Quat::LookRotation(car.mover->TargetPoint, engine::Vec3::Up());
  for (Car& car : cars_)
    if (car.turns) car.turned = car.mover->TurnedTowardsTarget(car.pose, dt);
  for (Car& car : cars_) {
    if (!car.moves) continue;
    const engine::Transform::Pose* parent = car.hasParent ? &car.parent : nullptr;
    if (car.turns) WayPointHandler::Turn(car.pose, parent, car.turned);
    car.mover->Advance(car.pose, parent, dt);
    const WayPointHandler::CarPose& pose = car.pose;
    car.transform->SetLocalPose(pose.localPosition, pose.localRotation, pose.position, pose.rotation);
    car.revision = car.transform->Revision();
  }
}

void WayPointTraffic::Refresh(Car& car) {
  engine::Transform& transform = *car.transform;
  const engine::Transform::Pose* parent = transform.ParentPose();
  const bool parentStill = parent ? car.hasParent && SamePose(*parent, car.parent) : !car.hasParent;
  if (parentStill && transform.Revision() == car.revision) return;
  car.pose = {transform.LocalPosition(), transform.LocalRotation(), transform.Position(), transform.Rotation()};
  car.revision = transform.Revision();
  car.hasParent = parent != nullptr;
  if (parent) car.parent = *parent;
  const engine::Collider* solid = car.mover->solid_.Get();
  car.reach = solid ? ReachOf(solid->WorldBox(), car.pose.position) : 0;
}

bool WayPointTraffic::BodyNear(const Car& car, float step) const {
  const float reach = car.reach + std::max(step, 0.0f) + WayPointHandler::kClearance + kNearMargin;
  const engine::Vec3 around{reach, reach, reach};
  // Not a number: the look ahead itself finds nothing then.
  return GetEngine().GetPhysics().SolidBodyNear(car.pose.position - around, car.pose.position + around);
}

void WayPointTraffic::Join(WayPointHandler& mover) {
  if (mover.trafficSlot_ != SIZE_MAX) return;
  mover.trafficSlot_ = cars_.size();
  Car& car = cars_.emplace_back();
  car.mover = &mover;
  car.transform = &mover.GetTransform();
}

void WayPointTraffic::Leave(WayPointHandler& mover) {
  const size_t slot = mover.trafficSlot_;
  if (slot >= cars_.size() || cars_[slot].mover != &mover) return;
  mover.trafficSlot_ = SIZE_MAX;
  // The cars do not meet one another, so their order in the pass is free.
  cars_[slot] = cars_.back();
  cars_.pop_back();
  if (slot < cars_.size()) cars_[slot].mover->trafficSlot_ = slot;
}

void WayPointTraffic::Join(HeliFanRotation& spinner) {
  if (spinner.trafficSlot_ != SIZE_MAX) return;
  spinner.trafficSlot_ = spinners_.size();
  spinners_.push_back(&spinner);
}

void WayPointTraffic::Leave(HeliFanRotation& spinner) {
  const size_t slot = spinner.trafficSlot_;
  if (slot >= spinners_.size() || spinners_[slot] != &spinner) return;
  spinner.trafficSlot_ = SIZE_MAX;
  spinners_[slot] = spinners_.back();
  spinners_.pop_back();
  if (slot < spinners_.size()) spinners_[slot]->trafficSlot_ = slot;
}

}  // namespace game
