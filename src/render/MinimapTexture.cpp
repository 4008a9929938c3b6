/*
 * Keeps two top-down pictures of the world and draws the shown one, turned and shifted, as the
 * minimap. A frame calls ShowNewest, then Draw; when Stale says so, the caller draws the world
 * between BeginDrawing and EndDrawing. That fills the hidden picture, which waits for the next
 * ShowNewest, except that with no valid picture the shown slot is filled directly.
 */
#include "render/MinimapTexture.h"

#include <cmath>

#include "render/ShaderProgram.h"

namespace render {

namespace {

using engine::Vec3;

constexpr float kDegToRad = 3.14159265f / 180;
constexpr double kRedrawSeconds = 2.0;  ///< traffic and walkers move even when the vehicle stands

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec2 aPicture;
out vec2 vPicture;
void main() {
  vPicture = aPicture;
  gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

// Coordinates outside 0..1 get the plain outside colour, so the texture's wrapping never shows at
// the border.
const char* kFragmentShader = R"(#version 330 core
in vec2 vPicture;
uniform sampler2D uTexture;
uniform vec3 uOutside;
out vec4 fragColor;
void main() {
  if (any(lessThan(vPicture, vec2(0.0))) || any(greaterThan(vPicture, vec2(1.0)))) {
    fragColor = vec4(uOutside, 1.0);
    return;
  }
  fragColor = vec4(texture(uTexture, vPicture).rgb, 1.0);
}
)";

// Heading 0 looks along +z and 90 along +x. Right below is this direction a quarter turn further
// on.
Vec3 Forward(float headingDegrees) {
  return {std::sin(headingDegrees * kDegToRad), 0, std::cos(headingDegrees * kDegToRad)};
}
Vec3 Right(float headingDegrees) {
  return {std::cos(headingDegrees * kDegToRad), 0, -std::sin(headingDegrees * kDegToRad)};
}

// The shorter way round, 0 to 180: for 350 and 10 the difference of 340 becomes 20.
float TurnBetween(float a, float b) {
  float turn = std::fmod(std::fabs(a - b), 360.0f);
  return turn > 180 ? 360 - turn : turn;
}

}  // namespace

bool MinimapTexture::Create(std::string& error) {
  program_ = BuildShaderProgram(kVertexShader, kFragmentShader, error);
  if (!program_) return false;
  uOutside_ = glGetUniformLocation(program_.Get(), "uOutside");
  uTexture_ = glGetUniformLocation(program_.Get(), "uTexture");
  // One depth and stencil buffer serves both pictures, since just one is drawn at a time; its size
  // must match theirs.
  depth_ = MakeRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.Get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kPixels, kPixels);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  bool complete = true;
  for (Picture& picture : pictures_) {
    picture.color = MakeTargetTexture(kPixels, kPixels, GL_LINEAR);
    picture.framebuffer = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.color.Get(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_.Get());
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  // Put back before the check, so a failure too leaves the caller's target bound.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) {
    error = "the minimap's framebuffer is incomplete";
    return false;
  }
  quad_ = MakeVertexArray();
  corners_ = MakeBuffer();
  glBindVertexArray(quad_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, corners_.Get());
  // Room for four corners of four floats, position then picture coordinate; Draw refills it each
  // time.
  glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(float), nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

// Compares with the newest picture, even one still waiting, so a redraw already made is not asked
// for again. A clock that ran backwards also makes the picture stale.
bool MinimapTexture::Stale(const MapPose& now, float halfSize, double seconds) const {
  const Picture& newest = Newest();
  if (!newest.valid || halfSize != newest.halfSize || seconds - newest.drawnAt >= kRedrawSeconds ||
      seconds < newest.drawnAt)
    return true;
  // The picture reaches CoverHalf; the map's corners reach halfSize * sqrt 2 from the centre.
  Vec3 moved = now.centre - newest.pose.centre;
  // For a half-size of 100 the picture reaches 175 and the corners 141.4, leaving about 33.6; a
  // redraw is due after some 30 units. Measuring to the corners makes this hold at any turn of the
  // map.
  float margin = CoverHalf(halfSize) - halfSize * 1.4143f;
  return std::hypot(moved.x, moved.z) > margin * 0.9f ||
         TurnBetween(now.headingDegrees, newest.pose.headingDegrees) > 12;
}

void MinimapTexture::ShowNewest() {
  if (!waiting_) return;
  shown_ = 1 - shown_;
  waiting_ = false;
}

// The shown slot keeps its index, but as it is no longer valid the next BeginDrawing fills it at
// once.
void MinimapTexture::Invalidate() {
  for (Picture& picture : pictures_) picture.valid = false;
  waiting_ = false;
}

void MinimapTexture::BeginDrawing(const MapPose& pose, float halfSize, double seconds) {
  // Draws into the hidden slot while the shown one is valid, so the picture on screen is never
  // overwritten.
  drawing_ = HasPicture() ? 1 - shown_ : shown_;
  Picture& picture = pictures_[drawing_];
  picture.pose = pose;
  picture.halfSize = halfSize;
  picture.drawnAt = seconds;
  picture.valid = true;
  // Saved for EndDrawing, so the two calls must come in pairs and cannot be nested.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, previousViewport_);
  glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer.Get());
  glViewport(0, 0, kPixels, kPixels);
}

void MinimapTexture::EndDrawing() {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
  // A picture drawn straight into the shown slot has nothing to wait for; flipping then would show
  // the other, empty one.
  waiting_ = drawing_ != shown_;
}

void MinimapTexture::Draw(const MapPose& now, float halfSize, engine::Color outside) const {
  // Each corner of the map is a point on the ground; where that point lies in the picture is
  // its texture coordinate, and the picture is affine in between.
  const Picture& picture = pictures_[shown_];
  const MapPose& pose = picture.pose;
  // The picture's own half-size sets its scale, so after a zoom the old picture still lies true
  // until a new one is shown. The fallback keeps the divisor from being 0 before the first
  // picture.
  const float cover = CoverHalf(picture.halfSize > 0 ? picture.halfSize : halfSize);
  const Vec3 right = Right(now.headingDegrees), forward = Forward(now.headingDegrees);
  const Vec3 pictureRight = Right(pose.headingDegrees), pictureForward = Forward(pose.headingDegrees);
  // Ordered for a triangle strip: bottom left, bottom right, top left, top right.
  const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  float data[16];
  for (int i = 0; i < 4; ++i) {
    Vec3 ground = now.centre + right * (corners[i][0] * halfSize) + forward * (corners[i][1] * halfSize);
    Vec3 offset = ground - pose.centre;
    data[i * 4 + 0] = corners[i][0];
    data[i * 4 + 1] = corners[i][1];
    // The offset along the picture's axes, mapped from -cover..cover to 0..1. With an unchanged
    // pose and half-size 100, the right edge lands at 0.5 + 0.5 * 100 / 175, about 0.79.
    data[i * 4 + 2] = 0.5f + 0.5f * (offset.x * pictureRight.x + offset.z * pictureRight.z) / cover;
    data[i * 4 + 3] = 0.5f + 0.5f * (offset.x * pictureForward.x + offset.z * pictureForward.z) / cover;
  }
  glUseProgram(program_.Get());
  glUniform3f(uOutside_, outside.r, outside.g, outside.b);
  glUniform1i(uTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture.color.Get());
  glBindVertexArray(quad_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, corners_.Get());
  glBufferData(GL_ARRAY_BUFFER, sizeof data, data, GL_STREAM_DRAW);
  // The square must cover whatever depth is there. The test stays off afterwards, so later drawing
  // that needs it must enable it.
  glDisable(GL_DEPTH_TEST);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace render
