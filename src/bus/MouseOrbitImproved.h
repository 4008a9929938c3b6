#pragma once
// The orbit camera round the walking driver, turned by the touch axes. Where a wall, a building,
// a lamp post or the bus stands between the driver and the camera, the camera comes in along its
// line to stand in front of it at once, and goes back out gently once the way is clear, so the
// driver is never hidden and the camera never looks from inside something.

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

 private:
  static constexpr float kSightHeight = 1.2f;  ///< m above the target: the driver's chest, clear of the ground
  static constexpr float kNearReach = 0.4f;    ///< m: the near plane's reach round the eye, kept off a hit
  static constexpr float kEaseOutRate = 1.5f;  ///< per second: how fast a pulled-in camera goes back out

  /// The share of `distance` the camera may stand out at, from `sight` towards `wanted`.
  float ClearShare(engine::Vec3 sight, engine::Vec3 wanted, const engine::Rigidbody* walker) const;

  float reach_ = 1;  ///< the share of `distance` the camera stands out at now

 public:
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
