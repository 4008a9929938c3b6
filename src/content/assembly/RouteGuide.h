#pragma once
// The way through a level for the built-in driver, kept on the level object: guide points per
// leg (leg 0 from the bus's start to stop 0, leg k from stop k-1 to stop k), where the walking
// driver starts, and where he should walk to reach the door of the chosen bus.

#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"

namespace content {

class RouteGuide : public engine::Behaviour {
 public:
  /// Name of the bus child that carries the door trigger.
  static constexpr std::string_view kDoorTriggerName = "DoorTrigger";

  std::string_view ClassName() const override { return "RouteGuide"; }

  std::vector<std::vector<engine::Vec3>> legs;
  std::vector<engine::Vec3> stops;
  engine::Vec3 driverStart;

  /// A point just outside the door of the chosen bus where it stands now (the bus start before
  /// the level runs, when no bus is found).
  engine::Vec3 DoorApproach() const;
  /// The guide points of leg `k`, empty when there is no such leg.
  const std::vector<engine::Vec3>& Leg(size_t k) const;

  engine::Vec3 busStart;
};

}  // namespace content
