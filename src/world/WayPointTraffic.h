#pragma once
// The traffic of a level: every car's waypoint drive and every wheel's turn in one pass a frame,
// over the cars' poses kept side by side, instead of a frame hook per car and per wheel. The
// cars and spinners under its object join it while they run and leave when they stop (halted by
// their zone, switched off, destroyed), so what it holds is always alive and moving. Each car
// drives by the waypoint mover's own rules and arithmetic, so the traffic moves to the bit as
// cars driving themselves would; it only saves the walking and the waiting: the zone in the static
// slot is read once a frame, a car's pose is kept from one frame to the next instead of read back
// through its transform, a car looks ahead for the bus only when a rigid body is near, and each
// step of the drive is taken for all the cars before the next, so their arithmetic overlaps.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "world/HeliFanRotation.h"
#include "world/WayPointHandler.h"

namespace game {

class WayPointTraffic : public engine::Behaviour {
 public:
  std::string_view ClassName() const override { return "WayPointTraffic"; }
  unsigned FrameHooks() const override { return engine::kUpdateHook; }
  void Update() override;

  /// Called by the cars and spinners under it as they start and stop running.
  void Join(WayPointHandler& mover);
  void Leave(WayPointHandler& mover);
  void Join(HeliFanRotation& spinner);
  void Leave(HeliFanRotation& spinner);

  size_t CarCount() const { return cars_.size(); }
  size_t SpinnerCount() const { return spinners_.size(); }

 private:
  /// A running car: the pose it was last given, and what that pose was worked out under.
  struct Car {
    WayPointHandler* mover = nullptr;
    engine::Transform* transform = nullptr;
    WayPointHandler::CarPose pose;
    /// The transform's revision when the pose was set or read: another change means someone
    /// else moved the car, and the pose is read again.
    uint64_t revision = 0;
    bool hasParent = false;
    engine::Transform::Pose parent;
    /// Distance from its position within which its solid box lies, world units.
    float reach = 0;
    /// This frame's drive between its steps: whether it moves and turns, and the rotation it
    /// turns to.
    bool moves = false;
    bool turns = false;
    engine::Quat turned;
  };

  void DriveCars(float dt);
  /// Reads the car's pose again when its transform or its parent moved since it was set.
  void Refresh(Car& car);
  /// Whether a rigid body's solid box comes near enough for the car's look ahead to matter.
  bool BodyNear(const Car& car, float step) const;

  std::vector<Car> cars_;
  std::vector<HeliFanRotation*> spinners_;
};

}  // namespace game
