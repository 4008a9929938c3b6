#pragma once
// Spins one part about one local axis; on the X axis the speed ramps up or down.

#include <string_view>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace game {

class HeliFanRotation : public engine::Declared<HeliFanRotation> {
 public:
  enum class Axis : int { X = 0, Y = 1, Z = 2 };
  static constexpr float kTopSpeed = 10000;  ///< degrees per second
  static constexpr float kRamp = 5000;       ///< degrees per second, per second

  engine::Handle<engine::Transform> Body;
  float Speed = 10000;
  float rot = 0;
  bool IsSlowing = false;
  Axis HeliAxisToRotate = Axis::X;

  std::string_view ClassName() const override { return "HeliFanRotation"; }
  bool IsGameComponent() const override { return true; }

  void Start() override;
  void Update() override;

 private:
  void RampSpeed(float dt);

 public:
  static constexpr engine::DumpField<HeliFanRotation> kFields[] = {
      engine::Field<&HeliFanRotation::Body>("Body"),
      engine::Field<&HeliFanRotation::Speed>("Speed"),
      engine::Field<&HeliFanRotation::rot>("rot"),
      engine::Field<&HeliFanRotation::IsSlowing>("IsSlowing"),
      engine::Field<&HeliFanRotation::HeliAxisToRotate>("HeliAxisToRotate"),
  };
};

}  // namespace game
