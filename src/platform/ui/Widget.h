#pragma once

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

/// Where a piece of the HUD or a menu sits: a rectangle in the 1280x720 reference layout
/// (pixels, origin top-left), scaled to the window by the desktop.
class Widget : public Component {
 public:
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;
  std::string_view ClassName() const override { return "RectTransform"; }

  float x = 0, y = 0, width = 100, height = 40;
  Color color{1, 1, 1, 1};  ///< panel or image tint

  bool Contains(Vec2 referencePoint) const {
    return referencePoint.x >= x && referencePoint.x <= x + width && referencePoint.y >= y &&
           referencePoint.y <= y + height;
  }
};

}  // namespace engine
