#pragma once
// The two mode worlds: the city's ground, street grid and solid buildings, and the off-road
// world's open ground with its hills and trees. Level objects go under these roots.

#include "content/ContentData.h"
#include "content/SceneKit.h"

namespace content {

engine::Object& BuildCityWorld(SceneKit& kit, const WorldData& world);
engine::Object& BuildOffroadWorld(SceneKit& kit, const WorldData& world);
/// One piece of scenery (spinner, pond, hill, tree) under `parent`.
void BuildScenery(SceneKit& kit, engine::Object& parent, const Scenery& scenery, int number);

}  // namespace content
