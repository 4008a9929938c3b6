#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

/// Moves its object and owns the colliders on it and its children. A kinematic body moves
/// only by physics moves; a dynamic one also by its velocity and is pushed out of solids.
class Rigidbody : public Component {
 public:
  std::string_view ClassName() const override { return "Rigidbody"; }

  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);

  Vec3 velocity;         ///< world units per second
  Vec3 angularVelocity;  ///< degrees per second about the world axes
  bool freezeRotation = false;

  /// Physics moves: take effect in the next physics step.
  void MovePosition(Vec3 world) { pendingPosition_ = world; }
  void MoveRotation(Quat world) { pendingRotation_ = world; }
  bool HasPendingMove() const { return pendingPosition_.has_value() || pendingRotation_.has_value(); }

 protected:
  void OnStartRunning() override;
  void OnStopRunning() override;

 private:
  friend class Physics;
  bool isKinematic_ = false;
  std::optional<Vec3> pendingPosition_;
  std::optional<Quat> pendingRotation_;
};

}  // namespace engine
