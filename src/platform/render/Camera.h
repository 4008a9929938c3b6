#pragma once

#include "platform/core/Component.h"

namespace engine {

/// A view of the world. The desktop draws the running camera of highest depth full-screen,
/// and a map camera into a corner of the HUD.
class Camera : public Component {
 public:
  std::string_view ClassName() const override { return "Camera"; }

  float fieldOfView = 60;  ///< degrees, vertical
  float depth = 0;
  bool isMap = false;      ///< top-down minimap view
  float mapHalfSize = 60;  ///< world units shown either side of the map camera
};

}  // namespace engine
