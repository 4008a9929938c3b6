#pragma once
// The fixed-step world: integration of rigid bodies, push-out from solid colliders, and the
// trigger enter / stay / exit and collision enter messages.
//
// Only pairs that involve a rigid body's colliders are ever tested. The colliders without a
// body (the level's static ones, and things the game moves by hand) sit in a uniform grid over
// the ground plane, so a body tests only those near it; the few body colliders, and the few
// static ones that the game moves around (traffic), are tested directly. A collider's world box is worked out again
// only when its transform reports that its world pose changed (or the set of bodies changed), so a level's static
// colliders cost nothing per step, and registering or removing one takes constant time. The pairs near a body are
// visited in registration order, which keeps every message in the order a test of every pair
// would give. Messages are collected first and delivered after the step's geometry is done,
// because receivers may switch things off, destroy them or move them. The queries (a ray, a
// swept sphere) look only at the grid cells their bounds cover, as a body does.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace engine {

class Engine;
class Object;
class Rigidbody;

class Physics : public TransformWatcher {
 public:
  Physics();

  /// One physics step of `dt` seconds of game time (after the fixed updates).
  void Step(float dt);

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  /// A watched transform's world pose changed: the boxes of the colliders on it are redone
  /// before the next step's tests.
  void WorldPoseChanged(Transform& transform) override;
  /// A registered collider's centre or size was set.
  void ShapeChanged(Collider& collider) { Queue(collider.physicsSlot_); }

  /// Whether two world boxes overlap (separating axis test); touching faces do not overlap.
  static bool Overlap(const OrientedBox& a, const OrientedBox& b);
  /// Smallest push that moves `a` out of `b`; zero when they do not overlap.
  static Vec3 PushOut(const OrientedBox& a, const OrientedBox& b);
  /// Whether a solid collider of some rigid body overlaps the box, as the last step left them:
  /// what something moved by hand asks before it moves into a body (traffic and the bus).
  bool BodyOverlaps(const OrientedBox& box) const;
  /// Whether the bounds of some rigid body's solid collider, as the last step left them, meet
  /// [lo, hi]: a cheap first look for something that asks `BodyOverlaps` of a box inside them.
  bool SolidBodyNear(Vec3 lo, Vec3 hi) const;
  /// The world box of a registered collider as its last rebuild made it, when nothing has moved
  /// or reshaped it since (the same value `WorldBox()` would give); else nullptr.
  const OrientedBox* CurrentWorldBox(const Collider& collider) const;
  /// Distance along the ray to the first solid collider hit (not triggers), or a negative value.
  float Raycast(Vec3 origin, Vec3 direction, float maxDistance, const Rigidbody* ignore = nullptr) const;
  /// How far a sphere of `radius` goes from `from` towards `to` before it meets a solid static
  /// collider (the level's, not a body's, not one the game moves about), or a negative value when
  /// the way is clear. The box grown by the radius stands for the rounded shape, which errs on
  /// the side of a hit at the corners. What the driving camera asks of the line to the bus.
  float SweepStatic(Vec3 from, Vec3 to, float radius = 0) const;
  bool SegmentHitsStatic(Vec3 from, Vec3 to, float radius = 0) const { return SweepStatic(from, to, radius) >= 0; }

  size_t ColliderCount() const { return entries_.size() - freeSlots_.size(); }
  size_t BodyCount() const { return bodies_.size(); }
  /// Trigger pairs overlapping after the last step.
  size_t TriggerContactCount() const { return triggerContacts_.size(); }

 private:
  struct Contact {
    Collider* a = nullptr;  ///< earlier registered side
    Collider* b = nullptr;
    bool touchedThisStep = false;
  };
  /// The grid cells a box covers on the ground plane, inclusive.
  struct CellRange {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool operator==(const CellRange&) const = default;
    size_t Count() const { return x1 < x0 ? 0 : static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(z1 - z0 + 1); }
  };
  enum class Place : uint8_t { None, Grid, Oversized, Mobile, Body };
  /// A registered collider as seen in this step: its world box, bounds and owning body.
  struct Entry {
    Collider* collider = nullptr;  ///< nullptr: a free slot
    uint64_t order = 0;            ///< registration order: pairs are visited in it
    Rigidbody* body = nullptr;
    OrientedBox box;
    Vec3 lo, hi;
    Place place = Place::None;
    CellRange cells;  ///< where it sits in the grid (Place::Grid)
    bool queued = false;
    uint32_t visit = 0;  ///< last query that met it, so one met in several cells counts once
    uint32_t nextOnTransform = Transform::kNoCollider;  ///< the next collider on the same transform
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
  void Queue(size_t slot);
  void RebuildEntry(size_t slot);
  Place PlaceFor(const Entry& entry, const Rigidbody* body, Vec3 lo, Vec3 hi) const;
  /// Files the entry in the grid or in one of the lists.
  void PutInPlace(size_t slot, Place place);
  void TakeFromPlace(size_t slot);
  Rigidbody* OwningBody(const Collider& collider) const;
  CellRange CellsOf(Vec3 lo, Vec3 hi) const;
  std::vector<uint32_t>& Bucket(int x, int z);
  const std::vector<uint32_t>& Bucket(int x, int z) const;
  /// Every static collider filed in the grid cells [lo, hi] covers, and the oversized ones; one
  /// lying in several cells is met once per cell. Far colliders are never looked at, unless
  /// the bounds cover more cells than there are lists (then every list is walked once).
  template <typename Visit>
  void VisitStatic(Vec3 lo, Vec3 hi, Visit&& visit) const;
  /// The colliders whose bounds may meet [lo, hi] (the body colliders always), in registration
  /// order, into `candidates_`.
  void Gather(Vec3 lo, Vec3 hi);
  void ResolveSolids();
  void ResolveBody(size_t i);
  bool ResolvePair(size_t i, size_t j);
  void MoveBody(Rigidbody& body, Vec3 push);
  void FindTriggers();
  void TouchTrigger(size_t i, size_t j);
  void CollectExits();
  void QueueBothSides(MessageKind kind, Collider& a, Collider& b);
  void Deliver();
  void DeliverOne(const Message& message);

  static constexpr size_t kBuckets = 1 << 14;

  std::vector<Entry> entries_;
  std::vector<uint32_t> freeSlots_;
  uint64_t nextOrder_ = 0;
  std::vector<Rigidbody*> bodies_;
  bool bodiesChanged_ = false;
  std::vector<uint32_t> changed_;               ///< slots whose box is to be redone
  std::vector<uint32_t> bodySlots_;             ///< slots of body colliders, in registration order
  std::vector<uint32_t> oversized_;             ///< static colliders too big for the grid, tested always
  std::vector<uint32_t> mobile_;                ///< static colliders the game moves about, tested always
  std::vector<std::vector<uint32_t>> buckets_;  ///< grid cells hashed into a fixed number of lists
  uint32_t visit_ = 0;
  std::vector<uint32_t> candidates_;
  std::vector<Contact> triggerContacts_;
  std::vector<Contact> solidContacts_;
  std::vector<Message> messages_;
};

}  // namespace engine
