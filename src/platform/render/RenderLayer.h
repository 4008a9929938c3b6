#pragma once

#include "platform/core/Component.h"

namespace engine {

/// Which views draw a part of the world. Every mesh and sprite lies on one layer, and a camera
/// draws the layers of its mask: the inside of a cab only for the driver's eyes, the outside of
/// the vehicle the driver sits in for everyone else.
namespace layer {
inline constexpr unsigned kWorld = 1u << 0;    ///< everything not put on another layer
inline constexpr unsigned kBody = 1u << 1;     ///< a vehicle's outside, which its driver's eyes are inside
inline constexpr unsigned kCockpit = 1u << 2;  ///< the driver's seat: dashboard, wheel, windscreen frame, mirrors
/// What a camera draws unless told otherwise.
inline constexpr unsigned kOutsideViews = kWorld | kBody;
}  // namespace layer

/// Puts the meshes and sprites of its object and of everything below it on `layer` (until a
/// RenderLayer further down says otherwise). Lamps light every layer.
class RenderLayer : public Component {
 public:
  std::string_view ClassName() const override { return "RenderLayer"; }

  unsigned layer = layer::kWorld;  ///< one of the bits in engine::layer
};

}  // namespace engine
