#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"

namespace engine {

class Transform;

/// Told once each time the world pose of a transform that carries colliders changes (its own or
/// an ancestor's move), so their boxes are redone before the next physics step. The physics
/// watches its engine's transforms; the transforms know only this.
class TransformWatcher {
 public:
  virtual ~TransformWatcher() = default;
  virtual void WorldPoseChanged(Transform& transform) = 0;
};

class Object;

/// Local pose of an object relative to its parent; the world pose is derived through the parent.
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Object& GetObject() const { return owner_; }
  const AliveToken& GetAliveToken() const;

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 value) {
    localPosition_ = value;
    Touch();
  }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat value) {
    localRotation_ = value.Normalized();
    Touch();
  }
  /// The same for a rotation that `Normalized()` made already, kept as it is.
  void SetUnitLocalRotation(Quat unit) {
    localRotation_ = unit;
    Touch();
  }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 value) {
    localScale_ = value;
    Touch();
  }
  /// Sets the local position and a local rotation `Normalized()` made already, at once, with
  /// the world position and rotation they give under the current parent as `WorldPosition` and
  /// `WorldRotation` work them out: what works poses out ahead (a whole traffic) hands them
  /// over, and the world pose is current without being worked out again.
  void SetLocalPose(Vec3 localPosition, Quat localRotation, Vec3 worldPosition, Quat worldRotation);
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  Vec3 Position() const { return Current().position; }
  void SetPosition(Vec3 world);
  Quat Rotation() const { return Current().rotation; }
  void SetRotation(Quat world);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  Vec3 LossyScale() const { return Current().scale; }

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

  /// Turns about one of its own local axes.
  void Rotate(Vec3 localAxis, float degrees);

  Transform* Parent() const;
  size_t ChildCount() const;
  Transform& GetChild(size_t index) const;
  /// Re-parents (nullptr: to the scene root), keeping the world pose when asked.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  /// Position, rotation and scale in the world.
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  /// The world pose of the parent, or nullptr at the scene root.
  const Pose* ParentPose() const;
  /// The world position and rotation of a child with the given local ones under `parent`
  /// (nullptr: at the root), and back: the arithmetic the transform itself uses, so whoever works
  /// a pose out ahead of it (a whole traffic at once) gets the same values to the bit.
  static Vec3 WorldPosition(const Pose* parent, Vec3 local);
  static Quat WorldRotation(const Pose* parent, Quat local);
  static Vec3 LocalPosition(const Pose* parent, Vec3 world);
  static Quat LocalRotation(const Pose* parent, Quat world);

  /// Changes whenever the local pose is set, and is never shared by two transforms or two
  /// poses, so a cache of anything derived from the pose can tell it is still current.
  uint64_t Revision() const { return revision_; }

 private:
  friend class Physics;
  /// The world pose, worked out again only after the chain changed: a transform whose world
  /// pose is current has current parents too, so a change marks the transform and those below
  /// it that were current, and stops at any already marked.
  const Pose& World() const;
  /// The same, without a call while the remembered pose is current (most questions of a frame).
  const Pose& Current() const { return worldCurrent_ ? world_ : World(); }

  void Touch() {
    revision_ = ++lastRevision;
    WorldChanged();
  }
  void WorldChanged();
  /// The world pose was just worked out or handed over; the parent learns that a change of its
  /// own has a current child to mark.
  void BecameCurrent() const;

  static inline uint64_t lastRevision = 0;
  Object& owner_;
  uint64_t revision_ = ++lastRevision;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  mutable Pose world_;
  mutable bool worldCurrent_ = false;
  /// False while no child's world pose can be current (none was worked out since this transform
  /// last marked them), so that a change need not walk them again: a car's wheels, meshes and
  /// lights that nobody reads between its moves.
  mutable bool childMayBeCurrent_ = false;
  /// Physics' first collider on this transform (its own list runs on from there), or kNoCollider.
  /// While there is one, every change of the world pose is reported once to the engine's
  /// TransformWatcher, until the world pose is next asked for.
  static constexpr uint32_t kNoCollider = UINT32_MAX;
  uint32_t firstCollider_ = kNoCollider;
};

// Inline: a whole traffic works its cars' poses out with them every frame.
inline Vec3 Transform::WorldPosition(const Pose* parent, Vec3 local) {
  return parent ? parent->position + parent->rotation * local.Scaled(parent->scale) : local;
}

inline Quat Transform::WorldRotation(const Pose* parent, Quat local) {
  return parent ? (parent->rotation * local).Normalized() : local;
}

inline Vec3 Transform::LocalPosition(const Pose* parent, Vec3 world) {
  if (!parent) return world;
  Vec3 unrotated = parent->rotation.Inverse() * (world - parent->position);
  auto safe = [](float s) { return s == 0 ? 1.0f : s; };
  return {unrotated.x / safe(parent->scale.x), unrotated.y / safe(parent->scale.y),
          unrotated.z / safe(parent->scale.z)};
}

inline Quat Transform::LocalRotation(const Pose* parent, Quat world) {
  return parent ? (parent->rotation.Inverse() * world).Normalized() : world.Normalized();
}

}  // namespace engine
