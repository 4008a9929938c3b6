#pragma once
// An offscreen picture of the world at a fraction of the window's size, stretched over the
// window once drawn: software rendering pays for every pixel, and the HUD drawn over it stays
// sharp at full size.

#include "desktop/GlResources.h"

namespace desktop {

class SceneTarget {
 public:
  /// Makes the target `width` x `height` pixels and binds it for drawing; false when the driver
  /// refuses, and then the window stays bound.
  bool Begin(int width, int height);
  /// Copies the picture over the window's `windowWidth` x `windowHeight` and binds the window again.
  void End(int windowWidth, int windowHeight);

 private:
  bool Resize(int width, int height);

  GlFramebuffer framebuffer_;
  GlRenderbuffer color_, depth_;
  int width_ = 0, height_ = 0;
  bool failed_ = false;
};

}  // namespace desktop
