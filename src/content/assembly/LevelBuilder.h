#pragma once
// One level object, inactive under its mode world: its layout component filled from the level
// file, passengers, waiting places, stops and arrows, pickups, water, hazards, traffic loops
// with their stopping zones, scenery, its light and weather, the road arrows and map marks of
// the way to the next stop, off-road tracks, and the guide for the built-in driver.

#include "content/data/ContentData.h"
#include "content/looks/SceneKit.h"
#include "platform/render/RouteLine.h"

namespace content {

struct LevelShared {
  engine::Object* walkingCamera = nullptr;  ///< turned to the driver's heading when the level starts
  engine::RouteLine* routeLine = nullptr;   ///< the scene's one way to the next stop, kept by the running level
};

engine::Object& BuildLevel(SceneKit& kit, engine::Object& world, const LevelData& level, const LevelShared& shared);
/// A level this load does not play: its inactive object alone, named as the built one.
engine::Object& BuildUnplayedLevel(SceneKit& kit, engine::Object& world, const LevelData& level);

}  // namespace content
