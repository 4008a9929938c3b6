#pragma once
// The fixed-step world: integration of rigid bodies, push-out from solid colliders, and the
// trigger enter / stay / exit and collision enter messages.
//
// Only pairs that involve a rigid body's colliders are ever tested, each behind an
// axis-aligned bounding box reject, so the many static colliders of a level cost one box
// each per step. Messages are collected first and delivered after the step's geometry is
// done, because receivers may switch things off, destroy them or move them.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"
#include "platform/physics/Collider.h"

namespace engine {

class Engine;
class Object;
class Rigidbody;

class Physics {
 public:
  Physics();

  /// One physics step of `dt` seconds of game time (after the fixed updates).
  void Step(float dt);

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  /// Whether two world boxes overlap (separating axis test); touching faces do not overlap.
  static bool Overlap(const OrientedBox& a, const OrientedBox& b);
  /// Smallest push that moves `a` out of `b`; zero when they do not overlap.
  static Vec3 PushOut(const OrientedBox& a, const OrientedBox& b);
  /// Distance along the ray to the first solid collider hit (not triggers), or a negative value.
  float Raycast(Vec3 origin, Vec3 direction, float maxDistance, const Rigidbody* ignore = nullptr) const;

  size_t ColliderCount() const { return colliders_.size(); }
  size_t BodyCount() const { return bodies_.size(); }
  /// Trigger pairs overlapping after the last step.
  size_t TriggerContactCount() const { return triggerContacts_.size(); }

 private:
  struct Contact {
    Collider* a = nullptr;  ///< earlier registered side
    Collider* b = nullptr;
    bool touchedThisStep = false;
  };
  static constexpr size_t kCachedDepth = 8;
  /// A collider as seen in this step: its world box, bounds and owning body. Kept from step to
  /// step and recomputed only when its chain of local poses or the set of bodies changed, so a
  /// level's static colliders cost a few comparisons per step.
  struct Entry {
    const Collider* collider = nullptr;
    Vec3 center, size;
    size_t depth = 0;  ///< links in `chain`; 0 forces a recompute
    /// Revisions of the collider's transform and its parents when the box was computed; no two
    /// transforms share one, so a re-parented chain reads as changed too.
    std::array<uint64_t, kCachedDepth> chain;
    unsigned bodiesVersion = 0;
    Rigidbody* body = nullptr;
    OrientedBox box;
    Vec3 lo, hi;
  };
  enum class MessageKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  struct Message {
    MessageKind kind;
    Handle<Collider> self;
    Handle<Collider> other;
    Handle<Object> bodyObject;  ///< the rigid body's object on the receiving side, if any
  };

  void Integrate(float dt);
  void RefreshEntries();
  bool EntryIsCurrent(const Entry& entry, const Collider& collider) const;
  void RebuildEntry(Entry& entry, const Collider& collider) const;
  Rigidbody* OwningBody(const Collider& collider) const;
  void ResolveSolids();
  void ResolvePair(size_t i, size_t j);
  void MoveBody(Rigidbody& body, Vec3 push);
  void FindTriggers();
  void TouchTrigger(size_t i, size_t j);
  void CollectExits();
  void QueueBothSides(MessageKind kind, Collider& a, Collider& b);
  void Deliver();
  void DeliverOne(const Message& message);

  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  unsigned bodiesVersion_ = 1;  ///< changes whenever a body joins or leaves
  std::vector<Entry> entries_;  ///< parallel to colliders_ during a step
  std::vector<Contact> triggerContacts_;
  std::vector<Contact> solidContacts_;
  std::vector<Message> messages_;
};

}  // namespace engine
