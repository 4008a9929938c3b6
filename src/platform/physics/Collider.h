#pragma once

#include <cstddef>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

class Rigidbody;

/// World-space oriented box.
struct OrientedBox {
  Vec3 center;
  Quat rotation;
  Vec3 halfExtents;
};

/// An oriented box on its object, solid or a trigger volume. Several may sit on one object.
class Collider : public Component {
 public:
  std::string_view ClassName() const override { return "BoxCollider"; }

  Vec3 center;              ///< local to its object
  Vec3 size = Vec3::One();  ///< local to its object, scaled by the object's world scale
  bool isTrigger = false;

  /// The rigid body on this object or its nearest ancestor, if any.
  Rigidbody* AttachedRigidbody() const;
  OrientedBox WorldBox() const;

 protected:
  void OnStartRunning() override;
  void OnStopRunning() override;

 private:
  friend class Physics;
  static constexpr size_t kNoSlot = std::numeric_limits<size_t>::max();
  size_t physicsSlot_ = kNoSlot;  ///< its place in the physics world while registered
};

}  // namespace engine
