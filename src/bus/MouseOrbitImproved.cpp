#include "bus/MouseOrbitImproved.h"

#include <algorithm>

#include "platform/core/FloatMath.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"

namespace game {

engine::Handle<MouseOrbitImproved>& MouseOrbitImproved::instance(engine::Engine& engine) {
  return engine.Instances().Of<MouseOrbitImproved>();
}

float MouseOrbitImproved::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return engine::Clamp(angle, min, max);
}

void MouseOrbitImproved::Start() {
  instance(GetEngine()) = this;
  const engine::Vec3 angles = GetTransform().EulerAngles();
  x = angles.y;
  y = angles.x;
  if (auto* body = GetObject().GetComponent<engine::Rigidbody>()) {
    rigidbody = body;
    body->freezeRotation = true;
  }
}

void MouseOrbitImproved::LateUpdate() {
  engine::Transform* around = target.Get();
  if (!around) return;
  const engine::Input& input = GetEngine().GetInput();
  x += input.Axis("Horizontal") * xSpeed * distance * kTurnPerFrame;
  y -= input.Axis("Vertical") * ySpeed * kTurnPerFrame;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const engine::Quat rotation = engine::Quat::Euler(y, x, 0);
  const engine::Vec3 back = rotation * engine::Vec3{0, 0, -distance};
  const engine::Vec3 sight = around->Position() + engine::Vec3::Up() * kSightHeight;
  const float clear =
      ClearShare(sight, around->Position() + back, around->GetObject().GetComponent<engine::Rigidbody>());
  const float dt = GetEngine().Schedule().DeltaTime();
  reach_ = std::min(clear, reach_ + (1 - reach_) * (1 - engine::Exp(-kEaseOutRate * dt)));
  GetTransform().SetRotation(rotation);
  GetTransform().SetPosition(around->Position() + back * reach_);
}

float MouseOrbitImproved::ClearShare(engine::Vec3 sight, engine::Vec3 wanted, const engine::Rigidbody* walker) const {
  const engine::Vec3 line = wanted - sight;
  const float length = line.Length();
  if (length < 1e-4f) return 1;
  const float hit = GetEngine().GetPhysics().Raycast(sight, line, length, walker);
  if (hit < 0) return 1;
  return engine::Clamp((hit - kNearReach) / length, 0, 1);
}

}  // namespace game
