#pragma once
// The fixed-step world: integration of rigid bodies, push-out from solid colliders, and the
// trigger enter / stay / exit and collision enter messages.

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"
#include "platform/physics/Collider.h"

namespace engine {

class Engine;
class Rigidbody;

class Physics {
 public:
  explicit Physics(Engine& engine) : engine_(engine) {}

  /// One physics step of `dt` seconds of game time (after the fixed updates).
  void Step(float dt);

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  /// Whether two world boxes overlap (separating axis test).
  static bool Overlap(const OrientedBox& a, const OrientedBox& b);
  /// Smallest push that moves `a` out of `b`; zero when they do not overlap.
  static Vec3 PushOut(const OrientedBox& a, const OrientedBox& b);
  /// Distance along the ray to the first solid collider hit (not triggers), or a negative value.
  float Raycast(Vec3 origin, Vec3 direction, float maxDistance, const Rigidbody* ignore = nullptr) const;

  size_t ColliderCount() const { return colliders_.size(); }

 private:
  struct Contact {
    Collider* a = nullptr;  ///< the trigger (or, for collisions, the body's collider)
    Collider* b = nullptr;
    bool touchedThisStep = false;
  };

  void Integrate(float dt);
  void ResolveSolids();
  void DispatchTriggers();

  Engine& engine_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Contact> triggerContacts_;
  std::vector<Contact> solidContacts_;
};

}  // namespace engine
