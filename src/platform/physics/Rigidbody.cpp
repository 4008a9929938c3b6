#include "platform/physics/Rigidbody.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"

namespace engine {

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  if (kinematic) {
    velocity = Vec3::Zero();
    angularVelocity = Vec3::Zero();
  }
}

void Rigidbody::OnStartRunning() { GetEngine().GetPhysics().Add(*this); }
void Rigidbody::OnStopRunning() { GetEngine().GetPhysics().Remove(*this); }

}  // namespace engine
