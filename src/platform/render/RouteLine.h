#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

/// A way laid along the ground in world coordinates (the way to the next stop), for the map
/// and the road. Whoever changes the points raises `revision`, so a renderer can keep what it
/// made of them until then. No points, nothing drawn.
class RouteLine : public Component {
 public:
  std::string_view ClassName() const override { return "RouteLine"; }

  std::vector<Vec3> points;
  Color color{0.15f, 0.55f, 1, 1};
  float width = 5;  ///< world units across
  int revision = 0;
};

/// What a map mark stands for; the renderer picks its look.
enum class MapMarkerKind { Destination, Player };

/// A mark on the map at its object's position: the stops still ahead, the vehicle or walker
/// the player moves (drawn turned with its object's heading).
class MapMarker : public Component {
 public:
  std::string_view ClassName() const override { return "MapMarker"; }

  MapMarkerKind kind = MapMarkerKind::Destination;
  Color color{1, 0.85f, 0.1f, 1};
  int order = 0;  ///< destinations: 0 the next one, 1 the one after, ...
};

}  // namespace engine
