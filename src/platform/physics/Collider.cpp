/*
 * Keeps a box collider registered with physics while it runs and computes its world-space box on
 * request.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::AttachedRigidbody() const { return GetObject().GetComponentInParent<Rigidbody>(); }

OrientedBox Collider::WorldBox() const {
  const Transform& transform = GetTransform();
  Vec3 scale = transform.LossyScale();
  Vec3 half = Vec3(size).Scaled(scale) * 0.5f;
  // A mirrored object has negative scale; half extents must stay positive for the overlap tests.
  return {transform.TransformPoint(center),
          transform.Rotation(),
          {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)}};
}

void Collider::ShapeChanged() {
  // An unregistered collider needs no notice, since Add queues a rebuild anyway.
  if (physicsSlot_ != kNoSlot) GetEngine().GetPhysics().ShapeChanged(*this);
}

void Collider::OnStartRunning() { GetEngine().GetPhysics().Add(*this); }
void Collider::OnStopRunning() { GetEngine().GetPhysics().Remove(*this); }

}  // namespace engine
