#pragma once
// A drivable bus of the vehicle list, inactive until the level controller picks it: body,
// wheels, the door with its animator and the boarding trigger, the cut-scene camera, the
// seated driver, and the walking paths laid inside it.

#include "content/data/ContentData.h"
#include "content/looks/SceneKit.h"

namespace content {

/// Where the door is on a bus of this size, in the bus's own frame (ground level).
engine::Vec3 DoorOffset(const VehicleData& vehicle);

engine::Object& BuildBus(SceneKit& kit, const VehicleData& vehicle, int index);

}  // namespace content
