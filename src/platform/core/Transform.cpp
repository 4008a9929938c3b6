#include "platform/core/Transform.h"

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

const Transform::WorldPose& Transform::World() const {
  if (worldCurrent_) return world_;
  if (const Transform* parent = Parent()) {
    const WorldPose& above = parent->World();
    world_ = {above.position + above.rotation * localPosition_.Scaled(above.scale),
              (above.rotation * localRotation_).Normalized(), above.scale.Scaled(localScale_)};
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  worldCurrent_ = true;
  return world_;
}

void Transform::WorldChanged() {
  if (!worldCurrent_) return;  // already marked, and everything below it too
  worldCurrent_ = false;
  if (firstCollider_ != kNoCollider)
    if (TransformWatcher* watcher = owner_.Tree().GetTransformWatcher()) watcher->WorldPoseChanged(*this);
  for (size_t k = 0; k < owner_.ChildCount(); ++k) owner_.Child(k).GetTransform().WorldChanged();
}

Vec3 Transform::Position() const { return World().position; }

void Transform::SetPosition(Vec3 world) {
  const Transform* parent = Parent();
  localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
  Touch();
}

Quat Transform::Rotation() const { return World().rotation; }

void Transform::SetRotation(Quat world) {
  const Transform* parent = Parent();
  localRotation_ = parent ? (parent->Rotation().Inverse() * world).Normalized() : world.Normalized();
  Touch();
}

Vec3 Transform::LossyScale() const { return World().scale; }

Vec3 Transform::TransformPoint(Vec3 local) const {
  const WorldPose& world = World();
  return world.position + world.rotation * local.Scaled(world.scale);
}

Vec3 Transform::InverseTransformPoint(Vec3 point) const {
  const WorldPose& world = World();
  Vec3 unrotated = world.rotation.Inverse() * (point - world.position);
  Vec3 scale = world.scale;
  auto safe = [](float s) { return s == 0 ? 1.0f : s; };
  return {unrotated.x / safe(scale.x), unrotated.y / safe(scale.y), unrotated.z / safe(scale.z)};
}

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
