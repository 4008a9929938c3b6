#pragma once

#include "platform/core/Component.h"

namespace engine {

/// A flat square showing what the camera of its `picture` sees (a camera with that picture
/// number): the glass of a mirror. It lies in its object's x-y plane, a unit square scaled by
/// the object's scale, and faces along its object's forward axis. The picture is drawn only
/// while a view draws a surface showing it.
class PictureSurface : public Component {
 public:
  std::string_view ClassName() const override { return "PictureSurface"; }

  int picture = 1;       ///< the camera's picture number, 1 or more
  bool mirrored = true;  ///< left and right swapped, as a mirror shows the camera's view
  float brightness = 1;  ///< 0..1 of the picture's own light (glass takes a little of it)
};

}  // namespace engine
