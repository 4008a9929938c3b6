#pragma once
// One level object, inactive under its mode world: its layout component filled from the level
// file, passengers, waiting places, stops and arrows, pickups, water, hazards, traffic loops
// with their stopping zones, scenery, and the guide for the built-in driver.

#include "content/ContentData.h"
#include "content/SceneKit.h"

namespace content {

struct LevelShared {
  engine::Object* walkingCamera = nullptr;  ///< turned to the driver's heading when the level starts
};

engine::Object& BuildLevel(SceneKit& kit, engine::Object& world, const LevelData& level, const LevelShared& shared);

}  // namespace content
