#include "platform/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

/// Touching within this distance keeps a solid contact alive, so a body resting against a
/// wall after its push-out does not collide anew every other step.
constexpr float kContactSlop = 0.02f;
/// A push steeper than this (|normal.y|) means the body stands on or under the other box:
/// the ground is flat and bodies keep their height, so nothing is pushed then.
constexpr float kVerticalPush = 0.7f;

/// The collider's box from its transform's remembered world pose; asking for the pose also
/// re-arms the transform's report of its next change.
OrientedBox BoxOf(const Collider& collider) { return collider.WorldBox(); }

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

/// Grid cell edge on the ground plane, world units: a bus spans a few cells, a coin box one to four.
constexpr float kCellSize = 8;
/// A static collider covering more cells than this is tested against every body instead.
constexpr size_t kMaxCells = 256;

int CellOf(float coordinate) {
  float cell = std::floor(coordinate / kCellSize);
  // Far off or not a number (a broken pose): clamped, so the cast stays defined.
  if (!(cell > -1e8f)) cell = -1e8f;
  if (!(cell < 1e8f)) cell = 1e8f;
  return static_cast<int>(cell);
}

}  // namespace

Physics::Physics() {
  entries_.reserve(1024);
  bodies_.reserve(32);
  changed_.reserve(1024);
  bodySlots_.reserve(64);
  mobile_.reserve(256);
  oversized_.reserve(16);
  candidates_.reserve(256);
  triggerContacts_.reserve(64);
  solidContacts_.reserve(64);
  messages_.reserve(256);
}

void Physics::Add(Collider& collider) {
  if (collider.physicsSlot_ != Collider::kNoSlot) return;
  size_t slot = entries_.size();
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    entries_.emplace_back();
  }
  entries_[slot] = Entry{};
  entries_[slot].collider = &collider;
  entries_[slot].order = nextOrder_++;
  collider.physicsSlot_ = slot;
  Transform& transform = collider.GetTransform();
  entries_[slot].nextOnTransform = transform.firstCollider_;
  transform.firstCollider_ = static_cast<uint32_t>(slot);
  Queue(slot);
}

void Physics::Remove(Collider& collider) {
  const size_t slot = collider.physicsSlot_;
  if (slot == Collider::kNoSlot) return;
  TakeFromPlace(slot);
  Transform& transform = collider.GetTransform();
  for (uint32_t* link = &transform.firstCollider_; *link != Transform::kNoCollider;
       link = &entries_[*link].nextOnTransform)
    if (*link == slot) {
      *link = entries_[slot].nextOnTransform;
      break;
    }
  entries_[slot] = Entry{};  // a queued rebuild of a free slot is skipped
  freeSlots_.push_back(static_cast<uint32_t>(slot));
  collider.physicsSlot_ = Collider::kNoSlot;
  // Switching a side off ends its contacts silently: no exit now, a fresh enter when it returns.
  auto involves = [&](const Contact& c) { return c.a == &collider || c.b == &collider; };
  std::erase_if(triggerContacts_, involves);
  std::erase_if(solidContacts_, involves);
}

void Physics::Add(Rigidbody& body) {
  if (std::find(bodies_.begin(), bodies_.end(), &body) != bodies_.end()) return;
  bodies_.push_back(&body);
  bodiesChanged_ = true;
}

void Physics::Remove(Rigidbody& body) {
  auto at = std::find(bodies_.begin(), bodies_.end(), &body);
  if (at == bodies_.end()) return;
  bodies_.erase(at);
  bodiesChanged_ = true;
}

void Physics::WorldPoseChanged(Transform& transform) {
  for (uint32_t slot = transform.firstCollider_; slot != Transform::kNoCollider; slot = entries_[slot].nextOnTransform)
    Queue(slot);
}

void Physics::Queue(size_t slot) {
  if (entries_[slot].queued) return;
  entries_[slot].queued = true;
  changed_.push_back(static_cast<uint32_t>(slot));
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
  if (bodiesChanged_) {
    // Which body owns which collider may have changed anywhere: look at every one again.
    bodiesChanged_ = false;
    for (size_t slot = 0; slot < entries_.size(); ++slot)
      if (entries_[slot].collider) Queue(slot);
  }
  // Rebuilding asks for world poses, which re-arms their reports; none of them moves anything.
  for (size_t k = 0; k < changed_.size(); ++k) {
    Entry& entry = entries_[changed_[k]];
    entry.queued = false;
    if (entry.collider) RebuildEntry(changed_[k]);
  }
  changed_.clear();
}

void Physics::RebuildEntry(size_t slot) {
  Entry& entry = entries_[slot];
  const Collider& collider = *entry.collider;
  Rigidbody* body = OwningBody(collider);
  OrientedBox box = BoxOf(collider);
  Vec3 lo, hi;
  Bounds(box, &lo, &hi);
  const Place place = PlaceFor(entry, body, lo, hi);
  if (place != entry.place) TakeFromPlace(slot);
  entry.body = body;
  entry.box = box;
  entry.lo = lo;
  entry.hi = hi;
  if (place != entry.place) PutInPlace(slot, place);
}

/// A static collider that leaves its grid cells is one the game moves (a traffic car, the
/// parking bay): it goes to the short list of moving ones and stays there, so moving it again
/// never touches the grid (and a steady frame allocates nothing).
Physics::Place Physics::PlaceFor(const Entry& entry, const Rigidbody* body, Vec3 lo, Vec3 hi) const {
  if (body) return Place::Body;
  switch (entry.place) {
    case Place::Mobile:
    case Place::Oversized:
      return entry.place;
    case Place::Grid:
      return CellsOf(lo, hi) == entry.cells ? Place::Grid : Place::Mobile;
    case Place::None:
    case Place::Body:
      break;
  }
  return CellsOf(lo, hi).Count() > kMaxCells ? Place::Oversized : Place::Grid;
}

void Physics::PutInPlace(size_t slot, Place place) {
  Entry& entry = entries_[slot];
  const uint32_t id = static_cast<uint32_t>(slot);
  entry.place = place;
  switch (place) {
    case Place::Body: {
      auto at = std::upper_bound(bodySlots_.begin(), bodySlots_.end(), entry.order,
                                 [&](uint64_t order, uint32_t other) { return order < entries_[other].order; });
      bodySlots_.insert(at, id);
      return;
    }
    case Place::Mobile:
      mobile_.push_back(id);
      return;
    case Place::Oversized:
      oversized_.push_back(id);
      return;
    case Place::Grid:
    case Place::None:
      break;
  }
  const CellRange cells = CellsOf(entry.lo, entry.hi);
  for (int x = cells.x0; x <= cells.x1; ++x)
    for (int z = cells.z0; z <= cells.z1; ++z) {
      std::vector<uint32_t>& bucket = Bucket(x, z);
      // Two cells of one box may share a list: it is filed there once.
      if (std::find(bucket.begin(), bucket.end(), id) == bucket.end()) bucket.push_back(id);
    }
  entry.cells = cells;
  entry.place = Place::Grid;
}

void Physics::TakeFromPlace(size_t slot) {
  Entry& entry = entries_[slot];
  const uint32_t id = static_cast<uint32_t>(slot);
  auto drop = [id](std::vector<uint32_t>& list) {
    auto at = std::find(list.begin(), list.end(), id);
    if (at != list.end()) list.erase(at);
  };
  auto swapDrop = [id](std::vector<uint32_t>& list) {
    auto at = std::find(list.begin(), list.end(), id);
    if (at == list.end()) return;
    *at = list.back();
    list.pop_back();
  };
  switch (entry.place) {
    case Place::Body:
      drop(bodySlots_);  // kept in registration order
      break;
    case Place::Oversized:
      swapDrop(oversized_);
      break;
    case Place::Mobile:
      swapDrop(mobile_);
      break;
    case Place::Grid:
      for (int x = entry.cells.x0; x <= entry.cells.x1; ++x)
        for (int z = entry.cells.z0; z <= entry.cells.z1; ++z) swapDrop(Bucket(x, z));
      break;
    case Place::None:
      break;
  }
  entry.place = Place::None;
}

Physics::CellRange Physics::CellsOf(Vec3 lo, Vec3 hi) const {
  return {CellOf(lo.x), CellOf(lo.z), CellOf(hi.x), CellOf(hi.z)};
}

namespace {
size_t BucketIndex(int x, int z, size_t buckets) {
  const uint32_t hash = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
  return hash & (buckets - 1);
}
}  // namespace

std::vector<uint32_t>& Physics::Bucket(int x, int z) {
  if (buckets_.empty()) buckets_.resize(kBuckets);
  return buckets_[BucketIndex(x, z, kBuckets)];
}

Vec3 LowerCorner(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 UpperCorner(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

const std::vector<uint32_t>& Physics::Bucket(int x, int z) const { return buckets_[BucketIndex(x, z, kBuckets)]; }

template <typename Visit>
void Physics::VisitStatic(Vec3 lo, Vec3 hi, Visit&& visit) const {
  if (!buckets_.empty()) {
    const CellRange cells = CellsOf(lo, hi);
    if (cells.Count() > 0 && cells.Count() <= kBuckets) {
      for (int x = cells.x0; x <= cells.x1; ++x)
        for (int z = cells.z0; z <= cells.z1; ++z)
          for (uint32_t id : Bucket(x, z)) visit(entries_[id]);
    } else {
      for (const std::vector<uint32_t>& bucket : buckets_)
        for (uint32_t id : bucket) visit(entries_[id]);
    }
  }
  for (uint32_t id : oversized_) visit(entries_[id]);
}

void Physics::Gather(Vec3 lo, Vec3 hi) {
  candidates_.clear();
  ++visit_;
  auto meet = [&](uint32_t id) {
    Entry& entry = entries_[id];
    if (entry.visit == visit_) return;
    entry.visit = visit_;
    if (BoundsOverlap(lo, hi, entry.lo, entry.hi)) candidates_.push_back(id);
  };
  if (!buckets_.empty()) {
    CellRange cells = CellsOf(lo, hi);
    if (cells.Count() > kBuckets) cells = {};  // a body as big as the world: every list below instead
    for (int x = cells.x0; x <= cells.x1; ++x)
      for (int z = cells.z0; z <= cells.z1; ++z)
        for (uint32_t id : Bucket(x, z)) meet(id);
    if (cells.Count() == 0)
      for (const std::vector<uint32_t>& bucket : buckets_)
        for (uint32_t id : bucket) meet(id);
  }
  for (uint32_t id : oversized_) meet(id);
  for (uint32_t id : mobile_) meet(id);
  for (uint32_t id : bodySlots_) meet(id);
  std::sort(candidates_.begin(), candidates_.end(),
            [&](uint32_t a, uint32_t b) { return entries_[a].order < entries_[b].order; });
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
  // bodySlots_ keeps its order through the step: pushes move boxes, never owners.
  for (size_t k = 0; k < bodySlots_.size(); ++k) ResolveBody(bodySlots_[k]);
  std::erase_if(solidContacts_, [](const Contact& c) { return !c.touchedThisStep; });
}

/// One dynamic body collider against every solid near it, in registration order. A push moves
/// the box, so the neighbours are gathered again and the walk goes on after the one that pushed.
void Physics::ResolveBody(size_t i) {
  Rigidbody* body = entries_[i].body;
  if (!body || body->IsKinematic() || entries_[i].collider->isTrigger) return;
  const Vec3 slop{kContactSlop, kContactSlop, kContactSlop};
  const uint64_t mineOrder = entries_[i].order;
  bool any = false;
  uint64_t after = 0;
  for (bool again = true; again;) {
    again = false;
    Gather(entries_[i].lo - slop, entries_[i].hi + slop);
    for (uint32_t j : candidates_) {
      const Entry& theirs = entries_[j];
      if ((any && theirs.order <= after) || j == i || theirs.collider->isTrigger || theirs.body == body) continue;
      bool otherDynamic = theirs.body && !theirs.body->IsKinematic();
      if (otherDynamic && theirs.order < mineOrder) continue;  // that pair was handled from the other side
      const Vec3 before = entries_[i].box.center;
      ResolvePair(i, j);
      if (!(entries_[i].box.center == before)) {
        any = true;
        after = entries_[j].order;
        again = true;
        break;
      }
    }
  }
}

bool Physics::ResolvePair(size_t i, size_t j) {
  Entry& mine = entries_[i];
  const Entry& theirs = entries_[j];
  Vec3 slop{kContactSlop, kContactSlop, kContactSlop};
  if (!BoundsOverlap(mine.lo - slop, mine.hi + slop, theirs.lo, theirs.hi)) return false;
  OrientedBox inflated = mine.box;
  inflated.halfExtents += slop;
  if (!Overlap(inflated, theirs.box)) return false;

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

  const bool mineFirst = mine.order < theirs.order;
  Collider* a = mineFirst ? mine.collider : theirs.collider;
  Collider* b = mineFirst ? theirs.collider : mine.collider;
  for (Contact& contact : solidContacts_)
    if (contact.a == a && contact.b == b) {
      contact.touchedThisStep = true;
      return true;
    }
  solidContacts_.push_back({a, b, true});
  QueueBothSides(MessageKind::CollisionEnter, *a, *b);
  return true;
}

void Physics::MoveBody(Rigidbody& body, Vec3 push) {
  Transform& transform = body.GetTransform();
  transform.SetPosition(transform.Position() + push);
  for (uint32_t slot : bodySlots_) {
    Entry& entry = entries_[slot];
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
  for (size_t k = 0; k < bodySlots_.size(); ++k) {
    const size_t i = bodySlots_[k];
    const Entry& mine = entries_[i];
    Gather(mine.lo, mine.hi);
    for (uint32_t j : candidates_) {
      const Entry& theirs = entries_[j];
      if (j == i || theirs.body == mine.body) continue;
      if (theirs.body && theirs.order < mine.order) continue;  // body against body: once, from the earlier side
      if (!mine.collider->isTrigger && !theirs.collider->isTrigger) continue;
      if (!Overlap(mine.box, theirs.box)) continue;
      if (mine.order < theirs.order)
        TouchTrigger(i, j);
      else
        TouchTrigger(j, i);
    }
  }
}

void Physics::TouchTrigger(size_t i, size_t j) {
  Collider* a = entries_[i].collider;
  Collider* b = entries_[j].collider;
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

bool Physics::BodyOverlaps(const OrientedBox& box) const {
  Vec3 lo, hi;
  Bounds(box, &lo, &hi);
  for (uint32_t slot : bodySlots_) {
    const Entry& entry = entries_[slot];
    if (entry.collider->isTrigger || !BoundsOverlap(lo, hi, entry.lo, entry.hi)) continue;
    if (Overlap(box, entry.box)) return true;
  }
  return false;
}

bool Physics::SolidBodyNear(Vec3 lo, Vec3 hi) const {
  for (uint32_t slot : bodySlots_) {
    const Entry& entry = entries_[slot];
    if (!entry.collider->isTrigger && BoundsOverlap(lo, hi, entry.lo, entry.hi)) return true;
  }
  return false;
}

const OrientedBox* Physics::CurrentWorldBox(const Collider& collider) const {
  const size_t slot = collider.physicsSlot_;
  if (slot >= entries_.size() || entries_[slot].collider != &collider) return nullptr;
  const Entry& entry = entries_[slot];
  // A queued entry has moved or changed shape since; a change of bodies leaves boxes as they are.
  return entry.queued ? nullptr : &entry.box;
}

float Physics::SweepStatic(Vec3 from, Vec3 to, float radius) const {
  const Vec3 path = to - from;
  const float length = path.Length();
  // A segment of no length (or a broken one) asks whether the sphere itself stands in something.
  const Vec3 unit = length > 1e-6f ? path / length : Vec3::Up();
  const float reach = length > 1e-6f ? length : 0;
  const float grow = radius > 0 ? radius : 0;
  const Vec3 margin{grow, grow, grow};
  const Vec3 lo = LowerCorner(from, to) - margin, hi = UpperCorner(from, to) + margin;
  float best = -1;
  VisitStatic(lo, hi, [&](const Entry& entry) {
    if (!entry.collider || entry.collider->isTrigger || !BoundsOverlap(lo, hi, entry.lo, entry.hi)) return;
    OrientedBox grown = entry.box;
    grown.halfExtents += margin;
    const float hit = RayBox(from, unit, grown);
    if (hit >= 0 && hit <= reach && (best < 0 || hit < best)) best = hit;
  });
  return best;
}

float Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, const Rigidbody* ignore) const {
  Vec3 unit = direction.Normalized();
  if (unit.SqrLength() == 0 || !(maxDistance >= 0)) return -1;
  const Vec3 end = origin + unit * std::min(maxDistance, 1e7f);
  const Vec3 lo = LowerCorner(origin, end), hi = UpperCorner(origin, end);
  float best = -1;
  auto test = [&](const Entry& entry) {
    const Collider* collider = entry.collider;
    if (!collider || collider->isTrigger || !BoundsOverlap(lo, hi, entry.lo, entry.hi)) return;
    if (ignore && OwningBody(*collider) == ignore) return;
    float hit = RayBox(origin, unit, entry.box);
    if (hit >= 0 && hit <= maxDistance && (best < 0 || hit < best)) best = hit;
  };
  VisitStatic(lo, hi, test);
  for (uint32_t id : mobile_) test(entries_[id]);
  for (uint32_t id : bodySlots_) test(entries_[id]);
  return best;
}

}  // namespace engine
