#include "bus/LeftJoystickPlayerController.h"

#include <cmath>

#include "bus/MouseOrbitImproved.h"
#include "platform/core/FloatMath.h"
#include "platform/engine/Engine.h"

namespace game {

engine::Handle<LeftJoystickPlayerController>& LeftJoystickPlayerController::instance(engine::Engine& engine) {
  return engine.Instances().Of<LeftJoystickPlayerController>();
}

namespace {
constexpr float kInvokeRunDelaySeconds = 1.0f;
/// How fast the body yaw closes on the orbit camera's heading, per second.
constexpr float kBodyTurnRate = 5.0f;
constexpr float kBasePitch = 0.8f;
}  // namespace

void LeftJoystickPlayerController::Start() {
  instance(GetEngine()) = this;
  engine::Engine& engine = GetEngine();
  if (auto* body = GetObject().GetComponent<engine::Rigidbody>()) {
    rigidBody = body;
  } else {
    engine.LogError("A RigidBody component is required on this game object.");
  }
  if (!leftJoystick) engine.LogError("The left joystick is not attached.");
  if (!rotationTarget) engine.LogError("The target rotation game object is not attached.");
  Invoke([this] { InvokeRun(); }, kInvokeRunDelaySeconds);
}

void LeftJoystickPlayerController::InvokeRun() { tempRotation = GetTransform().LocalEulerAngles().y; }

engine::Vec3 LeftJoystickPlayerController::ShapedDirection(engine::Vec2 joystick) {
  const float angle = engine::Atan2(joystick.y, joystick.x);
  return {std::fabs(engine::Cos(angle)) * joystick.x, 0, std::fabs(engine::Sin(angle)) * joystick.y};
}

void LeftJoystickPlayerController::FixedUpdate() {
  // A missing joystick, body or orbit camera was reported at start; walking then stays off.
  engine::Joystick* joystick = leftJoystick.Get();
  if (!joystick) return;
  const engine::Vec2 deflection = joystick->Direction();
  leftJoystickInput = {deflection.x, deflection.y, 0};
  if (engine::Vec3::ApproximatelyEqual(leftJoystickInput, engine::Vec3::Zero())) {
    StandStill();
    return;
  }
  engine::Rigidbody* body = rigidBody.Get();
  MouseOrbitImproved* orbit = MouseOrbitImproved::instance(GetEngine()).Get();
  if (!body || !orbit) return;

  const float dt = GetEngine().Schedule().DeltaTime();
  engine::Transform& self = GetTransform();
  const engine::Vec3 direction = ShapedDirection(deflection);
  leftJoystickInput = self.TransformDirection(direction) * moveSpeed;
  FaceModelToward((self.Position() + direction) - self.Position(), dt);
  FollowCameraHeading(orbit->x, dt);
  if (engine::Animator* anim = animator.Get()) anim->SetBool("walk", true);
  body->MovePosition(self.Position() + leftJoystickInput * dt * moveSpeed);
  PlayFootsteps(moveSpeed != 0 ? leftJoystickInput.Length() / moveSpeed : 0);
}

void LeftJoystickPlayerController::StandStill() {
  if (engine::Animator* anim = animator.Get()) {
    anim->SetBool("walk", false);
    anim->SetFloat("speed", 0);
  }
  if (engine::AudioSource* steps = walkingsound.Get()) steps->Stop();
}

void LeftJoystickPlayerController::FaceModelToward(engine::Vec3 direction, float dt) {
  engine::Transform* model = rotationTarget.Get();
  if (!model || engine::Vec3::ApproximatelyEqual(direction, engine::Vec3::Zero())) return;
  const engine::Quat look = engine::Quat::LookRotation(direction, engine::Vec3::Up());
  model->SetLocalRotation(engine::Quat::Slerp(model->LocalRotation(), look, dt * static_cast<float>(rotationSpeed)));
}

void LeftJoystickPlayerController::FollowCameraHeading(float cameraYaw, float dt) {
  tempRotation = engine::Lerp(tempRotation, cameraYaw, dt * kBodyTurnRate);
  GetTransform().SetRotation(engine::Quat::Euler(0, tempRotation, 0));
}

void LeftJoystickPlayerController::PlayFootsteps(float speedFraction) {
  if (engine::AudioSource* steps = walkingsound.Get()) {
    if (!steps->IsPlaying()) steps->Play();
    steps->pitch = speedFraction + kBasePitch;
  }
  if (engine::Animator* anim = animator.Get()) anim->SetFloat("speed", speedFraction);
}

}  // namespace game
