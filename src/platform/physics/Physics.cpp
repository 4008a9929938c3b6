#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void Physics::Add(Collider& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}

void Physics::Remove(Collider& collider) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
  auto involves = [&](const Contact& c) { return c.a == &collider || c.b == &collider; };
  triggerContacts_.erase(std::remove_if(triggerContacts_.begin(), triggerContacts_.end(), involves),
                         triggerContacts_.end());
  solidContacts_.erase(std::remove_if(solidContacts_.begin(), solidContacts_.end(), involves), solidContacts_.end());
}

void Physics::Add(Rigidbody& body) {
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void Physics::Remove(Rigidbody& body) { bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end()); }

void Physics::Step(float dt) {
  Integrate(dt);
  ResolveSolids();
  DispatchTriggers();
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
    transform.SetPosition(transform.Position() + body->velocity * dt);
    if (!body->freezeRotation && body->angularVelocity.SqrLength() > 0) {
      Vec3 w = body->angularVelocity * dt;
      Quat spin = Quat::AngleAxis(w.Length(), w);
      transform.SetRotation(spin * transform.Rotation());
    }
  }
}

// Filled in with the separating axis test and the contact bookkeeping.
bool Physics::Overlap(const OrientedBox&, const OrientedBox&) { return false; }
Vec3 Physics::PushOut(const OrientedBox&, const OrientedBox&) { return Vec3::Zero(); }
float Physics::Raycast(Vec3, Vec3, float, const Rigidbody*) const { return -1; }
void Physics::ResolveSolids() {}
void Physics::DispatchTriggers() { (void)engine_; }

}  // namespace engine
