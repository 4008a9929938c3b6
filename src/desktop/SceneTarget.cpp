#include "desktop/SceneTarget.h"

namespace desktop {

bool SceneTarget::Resize(int width, int height) {
  if (width == width_ && height == height_ && framebuffer_) return true;
  framebuffer_ = MakeFramebuffer();
  color_ = MakeRenderbuffer();
  depth_ = MakeRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, color_.Get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.Get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.Get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_.Get());
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  width_ = width;
  height_ = height;
  return complete;
}

bool SceneTarget::Begin(int width, int height) {
  if (failed_ || width <= 0 || height <= 0) return false;
  if (!Resize(width, height)) {
    failed_ = true;  // drawn at full size from now on
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
  return true;
}

void SceneTarget::End(int windowWidth, int windowHeight) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.Get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace desktop
