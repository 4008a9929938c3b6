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

  /// A dimension of the box: reads as a Vec3, and setting it has physics redo the box before
  /// its next step (a static box is otherwise redone only when its transform moves).
  class Dimension {
   public:
    Dimension(Collider& owner, Vec3 value) : owner_(owner), value_(value) {}
    Dimension(const Dimension&) = delete;
    Dimension& operator=(const Dimension& other) { return *this = other.value_; }
    Dimension& operator=(Vec3 value) {
      value_ = value;
      owner_.ShapeChanged();
      return *this;
    }
    operator Vec3() const { return value_; }

   private:
    Collider& owner_;
    Vec3 value_;
  };

  Dimension center{*this, Vec3()};     ///< local to its object
  Dimension size{*this, Vec3::One()};  ///< local to its object, scaled by the object's world scale
  bool isTrigger = false;

  /// The rigid body on this object or its nearest ancestor, if any.
  Rigidbody* AttachedRigidbody() const;
  OrientedBox WorldBox() const;

 protected:
  void OnStartRunning() override;
  void OnStopRunning() override;

 private:
  friend class Physics;
  void ShapeChanged();
  static constexpr size_t kNoSlot = std::numeric_limits<size_t>::max();
  size_t physicsSlot_ = kNoSlot;  ///< its place in the physics world while registered
};

}  // namespace engine
