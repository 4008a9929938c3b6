#pragma once
// The driver on foot: the joystick moves him relative to the orbit camera's heading, his
// model turns toward the joystick direction, and the footsteps follow his speed.

#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Transform.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Rigidbody.h"

namespace game {

class LeftJoystickPlayerController : public engine::Declared<LeftJoystickPlayerController> {
 public:
  engine::Handle<engine::Joystick> leftJoystick;
  engine::Handle<engine::Transform> rotationTarget;
  float moveSpeed = 6;
  int rotationSpeed = 8;
  engine::Handle<engine::Animator> animator;
  engine::Vec3 leftJoystickInput;
  engine::Handle<engine::Rigidbody> rigidBody;
  /// Smoothed body yaw, degrees.
  float tempRotation = 0;
  engine::Handle<engine::AudioSource> walkingsound;
  const engine::AudioClip* walkingclip = nullptr;

  static engine::Handle<LeftJoystickPlayerController>& instance(engine::Engine& engine);

  /// Seeds the smoothed yaw from the driver's own yaw (1 s after start).
  void InvokeRun();
  /// Joystick deflection shaped so that diagonals are slower than the axes.
  static engine::Vec3 ShapedDirection(engine::Vec2 joystick);

  std::string_view ClassName() const override { return "LeftJoystickPlayerController"; }
  bool IsGameComponent() const override { return true; }

  void Start() override;
  void FixedUpdate() override;

 private:
  void StandStill();
  void FaceModelToward(engine::Vec3 direction, float dt);
  void FollowCameraHeading(float cameraYaw, float dt);
  void PlayFootsteps(float speedFraction);

 public:
  static constexpr engine::Operation<LeftJoystickPlayerController> kOperations[] = {
      engine::Bind<&LeftJoystickPlayerController::InvokeRun>("InvokeRun"),
  };
  static constexpr engine::DumpField<LeftJoystickPlayerController> kFields[] = {
      engine::Field<&LeftJoystickPlayerController::leftJoystick>("leftJoystick"),
      engine::Field<&LeftJoystickPlayerController::rotationTarget>("rotationTarget"),
      engine::Field<&LeftJoystickPlayerController::moveSpeed>("moveSpeed"),
      engine::Field<&LeftJoystickPlayerController::rotationSpeed>("rotationSpeed"),
      engine::Field<&LeftJoystickPlayerController::animator>("animator"),
      engine::Field<&LeftJoystickPlayerController::leftJoystickInput>("leftJoystickInput"),
      engine::Field<&LeftJoystickPlayerController::rigidBody>("rigidBody"),
      engine::Field<&LeftJoystickPlayerController::tempRotation>("tempRotation"),
      engine::Field<&LeftJoystickPlayerController::walkingsound>("walkingsound"),
      engine::Field<&LeftJoystickPlayerController::walkingclip>("walkingclip"),
  };
};

}  // namespace game
