#pragma once
// The two mode worlds: the city's ground, street grid and solid buildings, and the off-road
// world's open ground with its hills and trees. Level objects go under these roots.

#include "content/data/ContentData.h"
#include "content/looks/SceneKit.h"

namespace content {

engine::Object& BuildCityWorld(SceneKit& kit, const WorldData& world);
engine::Object& BuildOffroadWorld(SceneKit& kit, const WorldData& world);
/// The root of a mode world this load does not play: inactive and empty, named as the built one.
engine::Object& BuildUnplayedWorld(SceneKit& kit, Mode mode);
/// One piece of scenery (spinner, pond, hill, tree) under `parent`.
void BuildScenery(SceneKit& kit, engine::Object& parent, const Scenery& scenery, int number);

}  // namespace content
