#pragma once
// Spins one part about one local axis; on the X axis the speed ramps up or down.

#include <cstddef>
#include <string_view>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace game {

class WayPointTraffic;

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
  /// A spinner inside a traffic (a car's wheel) is turned by it, in its one pass.
  unsigned FrameHooks() const override;

  /// One frame's turn of `dt` seconds.
  void Spin(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  friend class WayPointTraffic;

  void RampSpeed(float dt);
  /// The traffic that turns this spinner while it runs, or nullptr when it turns itself.
  WayPointTraffic* Traffic() const;

  engine::Handle<WayPointTraffic> traffic_;
  /// Its place in the traffic's spinners while it is one of them.
  size_t trafficSlot_ = SIZE_MAX;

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
