#include "bus/MouseOrbitImproved.h"

#include "platform/core/Engine.h"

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
  const engine::Vec3 position = rotation * engine::Vec3{0, 0, -distance} + around->Position();
  GetTransform().SetRotation(rotation);
  GetTransform().SetPosition(position);
}

}  // namespace game
