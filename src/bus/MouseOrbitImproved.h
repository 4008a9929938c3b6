#pragma once
// The orbit camera round the walking driver, turned by the touch axes.

#include <string_view>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game {

class MouseOrbitImproved : public engine::Declared<MouseOrbitImproved> {
 public:
  /// Turning factor applied once per frame, whatever the frame's length.
  static constexpr float kTurnPerFrame = 0.02f;

  engine::Handle<engine::Transform> target;
  float distance = 5;
  float xSpeed = 120;
  float ySpeed = 120;
  float yMinLimit = -20;
  float yMaxLimit = 80;
  float distanceMin = 0.5f;
  float distanceMax = 15;
  engine::Handle<engine::Rigidbody> rigidbody;
  static engine::Handle<MouseOrbitImproved>& instance(engine::Engine& engine);
  /// Yaw, degrees; never wrapped.
  float x = 0;
  /// Pitch, degrees.
  float y = 0;

  float GetX() const { return x; }
  float GetY() const { return y; }
  static float ClampAngle(float angle, float min, float max);

  std::string_view ClassName() const override { return "MouseOrbitImproved"; }
  bool IsGameComponent() const override { return true; }

  void Start() override;
  void LateUpdate() override;

  static constexpr engine::DumpField<MouseOrbitImproved> kFields[] = {
      engine::Field<&MouseOrbitImproved::target>("target"),
      engine::Field<&MouseOrbitImproved::distance>("distance"),
      engine::Field<&MouseOrbitImproved::xSpeed>("xSpeed"),
      engine::Field<&MouseOrbitImproved::ySpeed>("ySpeed"),
      engine::Field<&MouseOrbitImproved::yMinLimit>("yMinLimit"),
      engine::Field<&MouseOrbitImproved::yMaxLimit>("yMaxLimit"),
      engine::Field<&MouseOrbitImproved::distanceMin>("distanceMin"),
      engine::Field<&MouseOrbitImproved::distanceMax>("distanceMax"),
      engine::Field<&MouseOrbitImproved::rigidbody>("rigidbody"),
      engine::Field<&MouseOrbitImproved::x>("x"),
      engine::Field<&MouseOrbitImproved::y>("y"),
  };
};

}  // namespace game
