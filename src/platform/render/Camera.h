#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderLayer.h"

namespace engine {

/// A view of the world. The desktop draws the running camera of highest depth full-screen,
/// and a map camera into a corner of the HUD. A camera with a picture number draws only into
/// that picture, shown by the PictureSurfaces of the same number (a mirror's glass).
class Camera : public Component {
 public:
  std::string_view ClassName() const override { return "Camera"; }

  float fieldOfView = 60;  ///< degrees, vertical
  float depth = 0;
  bool isMap = false;      ///< top-down minimap view
  float mapHalfSize = 60;  ///< world units shown either side of the map camera

  unsigned layers = layer::kOutsideViews;  ///< the layers it draws (engine::layer bits)
  int picture = 0;                         ///< 0: the screen or the map; N > 0: picture N only
  float farLimit = 0;                      ///< world units it sees at most; 0: as far as the world is drawn
};

}  // namespace engine
