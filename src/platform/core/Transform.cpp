#include "platform/core/Transform.h"

#include <cassert>
#include <cstring>

#include "platform/core/Object.h"
#include "platform/core/SceneTree.h"

namespace engine {

const AliveToken& Transform::GetAliveToken() const { return owner_.GetAliveToken(); }

Transform* Transform::Parent() const {
  Object* parent = owner_.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

size_t Transform::ChildCount() const { return owner_.ChildCount(); }
Transform& Transform::GetChild(size_t index) const { return owner_.Child(index).GetTransform(); }

const Transform::Pose& Transform::World() const {
  if (worldCurrent_) return world_;
  const Pose* above = ParentPose();
  world_ = {WorldPosition(above, localPosition_), WorldRotation(above, localRotation_),
            above ? above->scale.Scaled(localScale_) : localScale_};
  BecameCurrent();
  return world_;
}

const Transform::Pose* Transform::ParentPose() const {
  const Transform* parent = Parent();
  return parent ? &parent->World() : nullptr;
}

void Transform::WorldChanged() {
  if (!worldCurrent_) return;  // already marked, and everything below it too
  worldCurrent_ = false;
  if (firstCollider_ != kNoCollider)
    if (TransformWatcher* watcher = owner_.Tree().GetTransformWatcher()) watcher->WorldPoseChanged(*this);
  if (!childMayBeCurrent_) return;
  childMayBeCurrent_ = false;
  for (size_t k = 0; k < owner_.ChildCount(); ++k) owner_.Child(k).GetTransform().WorldChanged();
}

void Transform::BecameCurrent() const {
  worldCurrent_ = true;
  if (Transform* parent = Parent()) parent->childMayBeCurrent_ = true;
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = LocalPosition(ParentPose(), world);
  Touch();
}

void Transform::SetLocalPose(Vec3 localPosition, Quat localRotation, Vec3 worldPosition, Quat worldRotation) {
  localPosition_ = localPosition;
  localRotation_ = localRotation;
  Touch();
  const Pose* above = ParentPose();
  world_ = {worldPosition, worldRotation, above ? above->scale.Scaled(localScale_) : localScale_};
  // Bit for bit what World() would have made of the new local pose.
  [[maybe_unused]] const Vec3 position = WorldPosition(above, localPosition_);
  [[maybe_unused]] const Quat rotation = WorldRotation(above, localRotation_);
  assert(std::memcmp(&position, &worldPosition, sizeof position) == 0);
  assert(std::memcmp(&rotation, &worldRotation, sizeof rotation) == 0);
  BecameCurrent();
}

void Transform::SetRotation(Quat world) {
  localRotation_ = LocalRotation(ParentPose(), world);
  Touch();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Pose& world = World();
  return world.position + world.rotation * local.Scaled(world.scale);
}

Vec3 Transform::InverseTransformPoint(Vec3 point) const { return LocalPosition(&World(), point); }

void Transform::Rotate(Vec3 localAxis, float degrees) {
  SetLocalRotation(localRotation_ * Quat::AngleAxis(degrees, localAxis));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  Object* newParent = parent ? &parent->GetObject() : nullptr;
  if (newParent == owner_.Parent()) return;
  for (Object* at = newParent; at; at = at->Parent())
    if (at == &owner_) return;  // never under its own descendant
  Vec3 position = Position();
  Quat rotation = Rotation();
  Vec3 scale = LossyScale();
  owner_.Tree().Reparent(owner_, newParent);
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
    auto safe = [](float s) { return s == 0 ? 1.0f : s; };
    localScale_ = {scale.x / safe(parentScale.x), scale.y / safe(parentScale.y), scale.z / safe(parentScale.z)};
  }
  Touch();
}

}  // namespace engine
