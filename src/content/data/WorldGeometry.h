#pragma once
// Where the city's roads and buildings are, and the flat tests on the ground plane that the
// world builder and the content check share.

#include <vector>

#include "content/data/ContentData.h"

namespace content {

/// Centre lines of the city roads, the same along x and z: blocks + 1 of them, centred on 0.
std::vector<float> CityRoadLines(const WorldData& world);
/// Solid buildings, four to a block, separated by narrow yards.
std::vector<Box> CityBuildings(const WorldData& world);
/// Half the side of the square a mode's levels are laid out in.
float WorldHalfExtent(const WorldData& world, Mode mode);
/// Half the side of the ground drawn under a mode's world, its play area and edge on it.
float GroundHalfExtent(const WorldData& world, Mode mode);
/// How far the solid edge reaches out from the play area.
inline constexpr float kEdgeDepth = 30;

/// The boxes of a solid band just outside `area`, `depth` deep, in pieces about `piece` long
/// whose heights run between `low` and `high` (fixed by their place, so every run looks the
/// same). The corners are filled: nothing passes between two sides.
std::vector<Box> EdgeBoxes(const Area& area, float piece, float depth, float low, float high);
/// The square of half side `half` round the origin less `hole`, in at most four flat pieces
/// (a piece left empty is left out), so ground drawn there is not drawn under what covers `hole`.
std::vector<Box> FrameAround(const Area& hole, float half);
/// `area` with `by` more on every side (less when negative).
Area Grown(const Area& area, float by);

/// Distance on the ground from `point` to the nearest road centre line (inside the grid).
float DistanceToRoad(const WorldData& world, engine::Vec3 point);
/// Whether `point` lies within `margin` of the inside of an upright box, on the ground plane.
bool InsideBox(const Box& box, engine::Vec3 point, float margin);
/// Whether any point of the segment comes within `margin` of the box, on the ground plane.
bool SegmentTouchesBox(engine::Vec3 a, engine::Vec3 b, const Box& box, float margin);
/// Ground distance, ignoring height.
float GroundDistance(engine::Vec3 a, engine::Vec3 b);

}  // namespace content
