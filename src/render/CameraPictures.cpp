/*
 * Keeps up to four numbered offscreen pictures and draws the glass that shows them. For each one a
 * caller gets a size from SizeFor, asks Due whether to draw, and puts its drawing between Begin
 * and End; DrawGlass then samples the result. Begin saves the bound target and viewport in a
 * single slot that End restores, so pairs must not nest. The drawn flag links the steps: End sets
 * it, Resize and Invalidate clear it, and DrawGlass shows nothing without it.
 */
#include "render/CameraPictures.h"

#include <algorithm>
#include <cmath>

#include "render/ShaderProgram.h"

namespace render {

namespace {

// The square's corners come from the vertex number, so it needs no buffer: -0.5..0.5 in the
// model's x-y plane, wound to face along its forward axis.
const char* const kGlassVertexShader = R"(#version 330 core
uniform mat4 uModelViewProjection;
uniform float uMirrored;
out vec2 vUv;
void main() {
  vec2 corner = vec2(float(gl_VertexID >> 1), float(gl_VertexID & 1));
  // Seen from in front the model's +x is on the viewer's left: the camera's view reads the right
  // way round with u running from +x to -x, and a mirror swaps it back.
  vUv = vec2(mix(1.0 - corner.x, corner.x, uMirrored), corner.y);
  gl_Position = uModelViewProjection * vec4(corner - 0.5, 0.0, 1.0);
}
)";

const char* const kGlassFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
uniform float uBrightness;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb * uBrightness, 1.0); }
)";

// Rounds up to whole pixels, then to a multiple of 8: 135 gives 142 / 8 = 17, so 136.
int RoundUpToEight(float pixels) { return (static_cast<int>(std::ceil(pixels)) + 7) / 8 * 8; }

}  // namespace

bool CameraPictures::Create(std::string& error) {
  program_ = BuildShaderProgram(kGlassVertexShader, kGlassFragmentShader, error);
  if (!program_) return false;
  const GLuint p = program_.Get();
  uModelViewProjection_ = glGetUniformLocation(p, "uModelViewProjection");
  uPicture_ = glGetUniformLocation(p, "uPicture");
  uMirrored_ = glGetUniformLocation(p, "uMirrored");
  uBrightness_ = glGetUniformLocation(p, "uBrightness");
  // It holds no attributes, but a core profile context draws nothing without a bound vertex array.
  square_ = MakeVertexArray();
  return true;
}

void CameraPictures::SetSettings(PictureSettings settings) {
  settings_.scalePercent = std::clamp(settings.scalePercent, 10, 100);
  // An interval of at least 1 also keeps the remainder in Due from dividing by zero.
  settings_.interval = std::clamp(settings.interval, 1, 8);
}

PictureSize CameraPictures::SizeFor(const Matrix4& modelViewProjection, float aspect, int viewportHeight,
                                    const PictureSettings& settings) {
  // Written as a negated range so that a NaN aspect is refused too.
  if (!(aspect > 0.05f && aspect < 20)) return {};
  float top = -1e9f, bottom = 1e9f;
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f}) {
      const Matrix4& m = modelViewProjection;
      // The z column is left out because the glass's corners lie at z = 0.
      const float w = m.At(3, 0) * x + m.At(3, 1) * y + m.At(3, 3);
      // One corner at or behind the eye gives up the whole glass, as dividing by such a w would
      // yield a meaningless height.
      if (w <= 1e-4f) return {};
      const float ndcY = (m.At(1, 0) * x + m.At(1, 1) * y + m.At(1, 3)) / w;
      top = std::max(top, ndcY);
      bottom = std::min(bottom, ndcY);
    }
  // Normalised device coordinates span 2 over the viewport, hence the halving. A span of 0.5 in
  // 1080 lines covers 270 pixels; at 50 percent that is 135, rounded up to 136.
  const float shownPixels = (top - bottom) / 2 * static_cast<float>(viewportHeight);
  const float height =
      std::clamp(shownPixels * static_cast<float>(settings.scalePercent) / 100, 0.0f, static_cast<float>(kMaxPixels));
  // A very wide glass can reach the limit here; its picture is then squeezed, and the glass's 0..1
  // texture coordinates stretch it back.
  const float width = std::min(height * aspect, static_cast<float>(kMaxPixels));
  return {std::clamp(RoundUpToEight(width), kMinPixels, kMaxPixels),
          std::clamp(RoundUpToEight(height), kMinPixels, kMaxPixels)};
}

// At interval 2 in frame 10, picture 2 is due because 10 + 2 is even, while picture 1, drawn in
// frame 9, waits for 11. A frame number below the last drawn one, as after a restarted count,
// makes the picture due at once.
bool CameraPictures::Due(int number, long frame, PictureSize size) const {
  if (!Valid(number) || size.width <= 0 || size.height <= 0) return false;
  const Picture& picture = pictures_[static_cast<size_t>(number - 1)];
  // A size the driver refused is not tried again every frame; another size gets a fresh attempt.
  if (picture.failed && picture.size == size) return false;
  if (!picture.drawn || picture.size != size) return true;
  // Picture n is drawn in the frames n, n + interval, ...: two mirrors at the default interval
  // share the frames between them.
  return frame - picture.drawnFrame >= settings_.interval || (frame + number) % settings_.interval == 0 ||
         frame < picture.drawnFrame;
}

bool CameraPictures::Resize(Picture& picture, PictureSize size) {
  if (picture.size == size && picture.framebuffer) return !picture.failed;
  // The size is stored before the outcome is known, so a failure is remembered against it.
  picture.size = size;
  picture.drawn = false;
  picture.framebuffer = MakeFramebuffer();
  picture.color = MakeTargetTexture(size.width, size.height, GL_LINEAR);
  picture.depth = MakeRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, picture.depth.Get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width, size.height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer.Get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.color.Get(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, picture.depth.Get());
  picture.failed = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
  // Binding back here is what leaves the caller's target in place when Begin returns false.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  return !picture.failed;
}

bool CameraPictures::Begin(int number, PictureSize size, long frame) {
  if (!program_ || !Valid(number) || size.width <= 0 || size.height <= 0) return false;
  // Must be read before Resize, which binds this value back when it has built new storage.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, previousViewport_);
  Picture& picture = pictures_[static_cast<size_t>(number - 1)];
  if (!Resize(picture, size)) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer.Get());
  glViewport(0, 0, size.width, size.height);
  picture.drawnFrame = frame;
  drawing_ = &picture;
  return true;
}

void CameraPictures::End() {
  if (!drawing_) return;
  drawing_->drawn = true;
  drawing_ = nullptr;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

bool CameraPictures::Drawn(int number) const {
  return Valid(number) && pictures_[static_cast<size_t>(number - 1)].drawn;
}

void CameraPictures::Invalidate() {
  // Only the flag goes: textures and framebuffers stay for reuse, and Due asks for a redraw
  // because the flag is clear.
  for (Picture& picture : pictures_) picture.drawn = false;
}

void CameraPictures::DrawGlass(const Matrix4& modelViewProjection, int number, bool mirrored, float brightness) const {
  if (!Drawn(number)) return;
  glUseProgram(program_.Get());
  glUniformMatrix4fv(uModelViewProjection_, 1, GL_FALSE, modelViewProjection.Data());
  glUniform1i(uPicture_, 0);
  glUniform1f(uMirrored_, mirrored ? 1.0f : 0.0f);
  glUniform1f(uBrightness_, std::clamp(brightness, 0.0f, 1.0f));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, pictures_[static_cast<size_t>(number - 1)].color.Get());
  glBindVertexArray(square_.Get());
  // The glass shows from both sides. Culling is still off on return, so later drawing that relies
  // on it has to enable it.
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace render
