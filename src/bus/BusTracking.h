#pragma once
// What follows the bus every frame outside the bus itself: the map camera above it and the
// distance to the next bay on the HUD.

#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace game {

/// Moves `camera` over `bus` in the ground plane, keeping its height.
void FollowFromAbove(engine::Object& camera, engine::Vec3 bus);
/// Writes the distance from `bus` to `bay`, in whole units, into `label` without touching the heap.
void ShowDistanceRemaining(const engine::Handle<engine::Text>& label, engine::Vec3 bay, engine::Vec3 bus);

}  // namespace game
