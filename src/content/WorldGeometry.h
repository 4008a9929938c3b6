#pragma once
// Where the city's roads and buildings are, and the flat tests on the ground plane that the
// world builder and the content check share.

#include <vector>

#include "content/ContentData.h"

namespace content {

/// Centre lines of the city roads, the same along x and z: blocks + 1 of them, centred on 0.
std::vector<float> CityRoadLines(const WorldData& world);
/// Solid buildings, four to a block, separated by narrow yards.
std::vector<Box> CityBuildings(const WorldData& world);
/// Half the side of the ground square of a mode's world.
float WorldHalfExtent(const WorldData& world, Mode mode);

/// Distance on the ground from `point` to the nearest road centre line (inside the grid).
float DistanceToRoad(const WorldData& world, engine::Vec3 point);
/// Whether `point` lies within `margin` of the inside of an upright box, on the ground plane.
bool InsideBox(const Box& box, engine::Vec3 point, float margin);
/// Whether any point of the segment comes within `margin` of the box, on the ground plane.
bool SegmentTouchesBox(engine::Vec3 a, engine::Vec3 b, const Box& box, float margin);
/// Ground distance, ignoring height.
float GroundDistance(engine::Vec3 a, engine::Vec3 b);

}  // namespace content
