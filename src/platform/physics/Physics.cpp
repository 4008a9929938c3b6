#include "platform/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

/// Touching within this distance keeps a solid contact alive, so a body resting against a
/// wall after its push-out does not collide anew every other step.
constexpr float kContactSlop = 0.02f;
/// A push steeper than this (|normal.y|) means the body stands on or under the other box:
/// the ground is flat and bodies keep their height, so nothing is pushed then.
constexpr float kVerticalPush = 0.7f;

struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::One();
};

/// World pose by one walk down the parent chain (the transform's own accessors recurse per term).
Pose WorldPose(const Transform& transform) {
  constexpr size_t kMaxDepth = 64;
  std::array<const Transform*, kMaxDepth> chain;
  size_t depth = 0;
  for (const Transform* at = &transform; at; at = at->Parent()) {
    if (depth == kMaxDepth) return {transform.Position(), transform.Rotation(), transform.LossyScale()};
    chain[depth++] = at;
  }
  Pose pose;
  while (depth > 0) {
    const Transform& node = *chain[--depth];
    pose.position = pose.position + pose.rotation * node.LocalPosition().Scaled(pose.scale);
    pose.rotation = (pose.rotation * node.LocalRotation()).Normalized();
    pose.scale = pose.scale.Scaled(node.LocalScale());
  }
  return pose;
}

OrientedBox BoxOf(const Collider& collider) {
  Pose pose = WorldPose(collider.GetTransform());
  Vec3 half = collider.size.Scaled(pose.scale) * 0.5f;
  return {pose.position + pose.rotation * collider.center.Scaled(pose.scale),
          pose.rotation,
          {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)}};
}

std::array<Vec3, 3> AxesOf(const OrientedBox& box) {
  return {box.rotation * Vec3::Right(), box.rotation * Vec3::Up(), box.rotation * Vec3::Forward()};
}

float Component(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

/// Half width of the box projected on a unit axis.
float Radius(const std::array<Vec3, 3>& axes, Vec3 half, Vec3 axis) {
  return std::fabs(Vec3::Dot(axes[0], axis)) * half.x + std::fabs(Vec3::Dot(axes[1], axis)) * half.y +
         std::fabs(Vec3::Dot(axes[2], axis)) * half.z;
}

/// Separating axis test over the 15 candidate axes. Returns false when some axis separates the
/// boxes (touching counts as separated); otherwise the smallest push of `a` out of `b`.
bool SeparatingAxisTest(const OrientedBox& a, const OrientedBox& b, Vec3* push) {
  std::array<Vec3, 3> axesA = AxesOf(a);
  std::array<Vec3, 3> axesB = AxesOf(b);
  Vec3 offset = a.center - b.center;
  float bestDepth = INFINITY;
  Vec3 bestAxis;
  auto test = [&](Vec3 axis) {
    float lengthSq = axis.SqrLength();
    if (lengthSq < 1e-8f) return true;  // parallel edges: covered by the face axes
    axis = axis / std::sqrt(lengthSq);
    float distance = Vec3::Dot(offset, axis);
    float depth = Radius(axesA, a.halfExtents, axis) + Radius(axesB, b.halfExtents, axis) - std::fabs(distance);
    if (depth <= 0) return false;
    if (depth < bestDepth) {
      bestDepth = depth;
      bestAxis = distance < 0 ? -axis : axis;
    }
    return true;
  };
  for (const Vec3& axis : axesA)
    if (!test(axis)) return false;
  for (const Vec3& axis : axesB)
    if (!test(axis)) return false;
  // Face axes get a small preference so that nearly aligned boxes push along a face.
  float faceDepth = bestDepth;
  Vec3 faceAxis = bestAxis;
  for (const Vec3& edgeA : axesA)
    for (const Vec3& edgeB : axesB)
      if (!test(Vec3::Cross(edgeA, edgeB))) return false;
  if (bestDepth > faceDepth * 0.999f) bestAxis = faceAxis, bestDepth = faceDepth;
  if (push) *push = bestAxis * bestDepth;
  return true;
}

bool BoundsOverlap(Vec3 loA, Vec3 hiA, Vec3 loB, Vec3 hiB) {
  return loA.x <= hiB.x && loB.x <= hiA.x && loA.y <= hiB.y && loB.y <= hiA.y && loA.z <= hiB.z && loB.z <= hiA.z;
}

void Bounds(const OrientedBox& box, Vec3* lo, Vec3* hi) {
  std::array<Vec3, 3> axes = AxesOf(box);
  Vec3 extent;
  extent.x = std::fabs(axes[0].x) * box.halfExtents.x + std::fabs(axes[1].x) * box.halfExtents.y +
             std::fabs(axes[2].x) * box.halfExtents.z;
  extent.y = std::fabs(axes[0].y) * box.halfExtents.x + std::fabs(axes[1].y) * box.halfExtents.y +
             std::fabs(axes[2].y) * box.halfExtents.z;
  extent.z = std::fabs(axes[0].z) * box.halfExtents.x + std::fabs(axes[1].z) * box.halfExtents.y +
             std::fabs(axes[2].z) * box.halfExtents.z;
  *lo = box.center - extent;
  *hi = box.center + extent;
}

/// Entry distance of a ray into a box, or a negative value when it misses.
float RayBox(Vec3 origin, Vec3 direction, const OrientedBox& box) {
  Quat toLocal = box.rotation.Inverse();
  Vec3 o = toLocal * (origin - box.center);
  Vec3 d = toLocal * direction;
  float enter = 0, leave = INFINITY;
  for (int i = 0; i < 3; ++i) {
    float oi = Component(o, i), di = Component(d, i), h = Component(box.halfExtents, i);
    if (std::fabs(di) < 1e-9f) {
      if (oi < -h || oi > h) return -1;
      continue;
    }
    float t1 = (-h - oi) / di, t2 = (h - oi) / di;
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return -1;
  }
  return enter;
}

template <class List, class Item>
void AddOnce(List& list, Item* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

Physics::Physics() {
  colliders_.reserve(1024);
  bodies_.reserve(32);
  entries_.reserve(1024);
  triggerContacts_.reserve(64);
  solidContacts_.reserve(64);
  messages_.reserve(256);
}

void Physics::Add(Collider& collider) { AddOnce(colliders_, &collider); }

void Physics::Remove(Collider& collider) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
  // Switching a side off ends its contacts silently: no exit now, a fresh enter when it returns.
  auto involves = [&](const Contact& c) { return c.a == &collider || c.b == &collider; };
  triggerContacts_.erase(std::remove_if(triggerContacts_.begin(), triggerContacts_.end(), involves),
                         triggerContacts_.end());
  solidContacts_.erase(std::remove_if(solidContacts_.begin(), solidContacts_.end(), involves), solidContacts_.end());
}

void Physics::Add(Rigidbody& body) { AddOnce(bodies_, &body); }

void Physics::Remove(Rigidbody& body) {
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
}

void Physics::Step(float dt) {
  Integrate(dt);
  RefreshEntries();
  messages_.clear();
  ResolveSolids();
  FindTriggers();
  CollectExits();
  Deliver();
}

void Physics::Integrate(float dt) {
  for (Rigidbody* body : bodies_) {
    Transform& transform = body->GetTransform();
    bool moved = body->HasPendingMove();
    if (body->pendingPosition_) transform.SetPosition(*body->pendingPosition_);
    if (body->pendingRotation_) transform.SetRotation(*body->pendingRotation_);
    body->pendingPosition_.reset();
    body->pendingRotation_.reset();
    if (moved || body->IsKinematic()) continue;
    Vec3 flat{body->velocity.x, 0, body->velocity.z};  // the ground is flat: heights stay as set
    if (flat.SqrLength() > 0) transform.SetPosition(transform.Position() + flat * dt);
    if (!body->freezeRotation && body->angularVelocity.SqrLength() > 0) {
      Vec3 w = body->angularVelocity * dt;
      Quat spin = Quat::AngleAxis(w.Length(), w);
      transform.SetRotation(spin * transform.Rotation());
    }
  }
}

void Physics::RefreshEntries() {
  entries_.resize(colliders_.size());
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (!EntryIsCurrent(entries_[i], *colliders_[i])) RebuildEntry(entries_[i], *colliders_[i]);
}

bool Physics::EntryIsCurrent(const Entry& entry, const Collider& collider) const {
  if (entry.depth == 0 || entry.collider != &collider || entry.bodiesVersion != bodiesVersion_) return false;
  if (!(entry.center == collider.center) || !(entry.size == collider.size)) return false;
  const Transform* at = &collider.GetTransform();
  for (size_t k = 0; k < entry.depth; ++k, at = at->Parent())
    if (!at || at->Revision() != entry.chain[k]) return false;
  return at == nullptr;  // the chain still ends where it did
}

void Physics::RebuildEntry(Entry& entry, const Collider& collider) const {
  entry.collider = &collider;
  entry.center = collider.center;
  entry.size = collider.size;
  entry.bodiesVersion = bodiesVersion_;
  entry.depth = 0;
  size_t depth = 0;
  for (const Transform* at = &collider.GetTransform(); at; at = at->Parent(), ++depth)
    if (depth < kCachedDepth) entry.chain[depth] = at->Revision();
  if (depth <= kCachedDepth) entry.depth = depth;  // deeper chains are recomputed every step
  entry.body = OwningBody(collider);
  entry.box = BoxOf(collider);
  Bounds(entry.box, &entry.lo, &entry.hi);
}

/// The nearest running body on the collider's object or its ancestors. Compared by object
/// against the few registered bodies, so re-parenting (a driver seated in the bus) is seen
/// at once.
Rigidbody* Physics::OwningBody(const Collider& collider) const {
  if (bodies_.empty()) return nullptr;
  for (const Object* at = &collider.GetObject(); at; at = at->Parent())
    for (Rigidbody* body : bodies_)
      if (&body->GetObject() == at) return body;
  return nullptr;
}

// ---- Solids -------------------------------------------------------------------------------

void Physics::ResolveSolids() {
  for (Contact& contact : solidContacts_) contact.touchedThisStep = false;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Rigidbody* body = entries_[i].body;
    if (!body || body->IsKinematic() || colliders_[i]->isTrigger) continue;
    for (size_t j = 0; j < entries_.size(); ++j) {
      if (j == i || colliders_[j]->isTrigger || entries_[j].body == body) continue;
      Rigidbody* otherBody = entries_[j].body;
      bool otherDynamic = otherBody && !otherBody->IsKinematic();
      if (otherDynamic && j < i) continue;  // that pair was handled from the other side
      ResolvePair(i, j);
    }
  }
  std::erase_if(solidContacts_, [](const Contact& c) { return !c.touchedThisStep; });
}

void Physics::ResolvePair(size_t i, size_t j) {
  Entry& mine = entries_[i];
  const Entry& theirs = entries_[j];
  Vec3 slop{kContactSlop, kContactSlop, kContactSlop};
  if (!BoundsOverlap(mine.lo - slop, mine.hi + slop, theirs.lo, theirs.hi)) return;
  OrientedBox inflated = mine.box;
  inflated.halfExtents += slop;
  if (!Overlap(inflated, theirs.box)) return;

  Vec3 push = PushOut(mine.box, theirs.box);
  float depth = push.Length();
  if (depth > 0 && std::fabs(push.y) < kVerticalPush * depth) {
    Vec3 flat{push.x, 0, push.z};
    Vec3 horizontal = flat * (depth * depth / flat.SqrLength());  // same separation along the normal
    Rigidbody* otherBody = theirs.body;
    if (otherBody && !otherBody->IsKinematic()) {
      MoveBody(*mine.body, horizontal * 0.5f);
      MoveBody(*otherBody, horizontal * -0.5f);
    } else {
      MoveBody(*mine.body, horizontal);
    }
  }

  Collider* a = colliders_[std::min(i, j)];
  Collider* b = colliders_[std::max(i, j)];
  for (Contact& contact : solidContacts_)
    if (contact.a == a && contact.b == b) {
      contact.touchedThisStep = true;
      return;
    }
  solidContacts_.push_back({a, b, true});
  QueueBothSides(MessageKind::CollisionEnter, *a, *b);
}

void Physics::MoveBody(Rigidbody& body, Vec3 push) {
  Transform& transform = body.GetTransform();
  transform.SetPosition(transform.Position() + push);
  for (Entry& entry : entries_) {
    if (entry.body != &body) continue;
    entry.box.center += push;
    entry.lo += push;
    entry.hi += push;
  }
  Vec3 normal = push.Normalized();
  float into = Vec3::Dot(body.velocity, normal);
  if (into < 0) body.velocity -= normal * into;
}

// ---- Triggers -----------------------------------------------------------------------------

void Physics::FindTriggers() {
  for (Contact& contact : triggerContacts_) contact.touchedThisStep = false;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& mine = entries_[i];
    if (!mine.body) continue;
    for (size_t j = 0; j < entries_.size(); ++j) {
      const Entry& theirs = entries_[j];
      if (j == i || theirs.body == mine.body) continue;
      if (theirs.body && j < i) continue;  // body against body: once, from the earlier side
      if (!colliders_[i]->isTrigger && !colliders_[j]->isTrigger) continue;
      if (!BoundsOverlap(mine.lo, mine.hi, theirs.lo, theirs.hi)) continue;
      if (!Overlap(mine.box, theirs.box)) continue;
      TouchTrigger(std::min(i, j), std::max(i, j));
    }
  }
}

void Physics::TouchTrigger(size_t i, size_t j) {
  Collider* a = colliders_[i];
  Collider* b = colliders_[j];
  for (Contact& contact : triggerContacts_)
    if (contact.a == a && contact.b == b) {
      contact.touchedThisStep = true;
      QueueBothSides(MessageKind::TriggerStay, *a, *b);
      return;
    }
  triggerContacts_.push_back({a, b, true});
  QueueBothSides(MessageKind::TriggerEnter, *a, *b);
}

void Physics::CollectExits() {
  for (const Contact& contact : triggerContacts_)
    if (!contact.touchedThisStep) QueueBothSides(MessageKind::TriggerExit, *contact.a, *contact.b);
  std::erase_if(triggerContacts_, [](const Contact& c) { return !c.touchedThisStep; });
}

void Physics::QueueBothSides(MessageKind kind, Collider& a, Collider& b) {
  Rigidbody* bodyA = OwningBody(a);
  Rigidbody* bodyB = OwningBody(b);
  messages_.push_back({kind, &a, &b, bodyA ? &bodyA->GetObject() : nullptr});
  messages_.push_back({kind, &b, &a, bodyB ? &bodyB->GetObject() : nullptr});
}

// ---- Delivery -----------------------------------------------------------------------------

namespace {
void Send(Behaviour& behaviour, uint8_t kind, Collider& other) {
  switch (kind) {
    case 0:
      behaviour.OnTriggerEnter(other);
      break;
    case 1:
      behaviour.OnTriggerStay(other);
      break;
    case 2:
      behaviour.OnTriggerExit(other);
      break;
    default:
      behaviour.OnCollisionEnter(other);
      break;
  }
}
}  // namespace

void Physics::Deliver() {
  // Receivers may queue nothing here (no step runs inside a step), so the list stays put.
  for (size_t m = 0; m < messages_.size(); ++m) DeliverOne(messages_[m]);
  messages_.clear();
}

void Physics::DeliverOne(const Message& message) {
  auto bothRun = [&] {
    Collider* self = message.self.Get();
    Collider* other = message.other.Get();
    return self && other && self->Running() && other->Running();
  };
  auto sendTo = [&](Object& object) {
    for (size_t k = 0; k < object.Components().size(); ++k) {
      if (!bothRun()) return;
      auto* behaviour = dynamic_cast<Behaviour*>(object.Components()[k].get());
      if (behaviour && behaviour->Running()) Send(*behaviour, static_cast<uint8_t>(message.kind), *message.other.Get());
    }
  };
  if (!bothRun()) return;
  Object& own = message.self->GetObject();
  sendTo(own);
  Object* bodyObject = message.bodyObject.Get();
  if (bodyObject && bodyObject != &own) sendTo(*bodyObject);
}

// ---- Queries ------------------------------------------------------------------------------

bool Physics::Overlap(const OrientedBox& a, const OrientedBox& b) { return SeparatingAxisTest(a, b, nullptr); }

Vec3 Physics::PushOut(const OrientedBox& a, const OrientedBox& b) {
  Vec3 push;
  return SeparatingAxisTest(a, b, &push) ? push : Vec3::Zero();
}

float Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, const Rigidbody* ignore) const {
  Vec3 unit = direction.Normalized();
  if (unit.SqrLength() == 0 || maxDistance < 0) return -1;
  float best = -1;
  for (const Collider* collider : colliders_) {
    if (collider->isTrigger) continue;
    if (ignore && OwningBody(*collider) == ignore) continue;
    float hit = RayBox(origin, unit, BoxOf(*collider));
    if (hit >= 0 && hit <= maxDistance && (best < 0 || hit < best)) best = hit;
  }
  return best;
}

}  // namespace engine
