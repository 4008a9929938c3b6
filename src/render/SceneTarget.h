#pragma once
// An offscreen picture of the world at a fraction of the window's size, stretched over the
// window once drawn: software rendering pays for every pixel, and the HUD drawn over it stays
// sharp at full size. The picture is a texture drawn over the window as one square, not a
// framebuffer copy: Mesa's software GL makes that copy itself on the calling thread, at a cost of
// a third of the frame, while the square is filled in by its drawing threads like any draw.

#include <string>

#include "render/GlResources.h"

namespace render {

class SceneTarget {
 public:
  /// The program that stretches the picture; false with the reason when the context cannot.
  /// A `smooth` stretch blends neighbouring pixels; a software renderer pays for the blend at
  /// every pixel of the window (about a third of what the smaller world saves), so it takes the
  /// nearest pixel instead.
  bool Create(bool smooth, std::string& error);
  /// Makes the target `width` x `height` pixels and binds it for drawing; false when the driver
  /// refuses (or Create failed), and then the window stays bound.
  bool Begin(int width, int height);
  /// Draws the picture over the window's `windowWidth` x `windowHeight` and leaves the window bound.
  void End(int windowWidth, int windowHeight);

 private:
  bool Resize(int width, int height);

  GlProgram program_;
  GlVertexArray square_;
  GLint uPicture_ = -1;
  GLint filter_ = 0;
  GlFramebuffer framebuffer_;
  GlTexture color_;
  GlRenderbuffer depth_;
  int width_ = 0, height_ = 0;
  bool failed_ = false;
};

}  // namespace render
