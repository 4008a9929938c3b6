/*
 * Lets the world be drawn into an offscreen texture with depth and stencil, then fills the window
 * with that texture. Create comes first and once; each frame then calls Begin, draws the world and
 * calls End. The target is kept from frame to frame and rebuilt when the asked size changes. When
 * Begin returns false the caller draws straight into the window and skips End.
 */
#include "render/SceneTarget.h"

#include "render/ShaderProgram.h"

namespace render {

namespace {

// The square's corners come from the vertex number, so it needs no buffer.
const char* const kStretchVertexShader = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kStretchFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

}  // namespace

bool SceneTarget::Create(bool smooth, std::string& error) {
  program_ = BuildShaderProgram(kStretchVertexShader, kStretchFragmentShader, error);
  if (!program_) return false;
  uPicture_ = glGetUniformLocation(program_.Get(), "uPicture");
  // Holds no attributes, but a core profile context refuses to draw without a vertex array bound.
  square_ = MakeVertexArray();
  filter_ = smooth ? GL_LINEAR : GL_NEAREST;
  return true;
}

bool SceneTarget::Resize(int width, int height) {
  if (width == width_ && height == height_ && framebuffer_) return true;
  framebuffer_ = MakeFramebuffer();
  color_ = MakeTargetTexture(width, height, filter_);
  depth_ = MakeRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.Get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.Get(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_.Get());
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Stored even if the framebuffer is incomplete; Begin's failed_ flag keeps the early return
  // above from passing that target off as good.
  width_ = width;
  height_ = height;
  return complete;
}

// Leaves the viewport alone, so the caller sets it to the target's size.
bool SceneTarget::Begin(int width, int height) {
  if (!program_ || failed_ || width <= 0 || height <= 0) return false;
  if (!Resize(width, height)) {
    failed_ = true;  // drawn at full size from now on
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
  return true;
}

void SceneTarget::End(int windowWidth, int windowHeight) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  // The square must cover every pixel as it is, so nothing may test, blend or cull it. Blending
  // and culling are still off on return.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_.Get());
  glUniform1i(uPicture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_.Get());
  glBindVertexArray(square_.Get());
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  // The map and the HUD are drawn as after a world drawn straight into the window.
  glEnable(GL_DEPTH_TEST);
}

}  // namespace render
