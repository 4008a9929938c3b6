/*
 * Turns boxes into flat shadow polygons and draws them with one GL call. AddBox projects a box
 * onto the ground through BoxShadowOutline, cuts the hull it gets back into a fan and appends the
 * triangles to vertices_. Draw uploads that list and leaves it as it is, so footprints pile up
 * until Clear. Create must have succeeded before Draw, which uses its program, vertex array and
 * buffer.
 */
#include "render/ShadowFootprints.h"

#include <algorithm>

#include "render/ShaderProgram.h"

namespace render {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr size_t kReservedBoxes = 2048;
constexpr size_t kVerticesPerBox = 18;  ///< a fan of at most six triangles

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * vec4(aPosition, 1.0); }
)";

const char* kFragmentShader = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Twice the signed area of the triangle o, a, b: above 0 for a left turn with y up, 0 for points
// in line. (0,0), (1,0), (1,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

/// Andrew's monotone chain over a handful of points, in place; the hull's corner count.
size_t ConvexHull(std::array<Vec2, 8>& points, size_t count, std::array<Vec2, 8>& hull) {
  // The chain needs its points from left to right, ties by y. count must be at least 1, as the
  // second pass starts from count - 1, which is unsigned.
  std::sort(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::array<Vec2, 17> chain{};
  size_t k = 0;
  for (size_t i = 0; i < count; ++i) {
    while (k >= 2 && Cross(chain[k - 2], chain[k - 1], points[i]) <= 0) --k;
    chain[k++] = points[i];
  }
  // Walks back along the other side; lower keeps it from removing corners of the first.
  for (size_t i = count - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(chain[k - 2], chain[k - 1], points[i]) <= 0) --k;
    chain[k++] = points[i];
  }
  // The walk ends on the point it started from, so the last entry is dropped.
  size_t corners = std::min<size_t>(k > 0 ? k - 1 : 0, hull.size());
  std::copy_n(chain.begin(), corners, hull.begin());
  return corners;
}

}  // namespace

size_t BoxShadowOutline(const Matrix4& model, Vec3 light, float height, std::array<Vec2, 8>& corners) {
  Matrix4 onGround = Matrix4::GroundShadow(light, height) * model;
  std::array<Vec2, 8> points{};
  for (size_t i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the sides: 5 gives (0.5, -0.5, 0.5).
    Vec3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
    Vec3 p = onGround.TransformPoint(corner);
    points[i] = {p.x, p.z};
  }
  return ConvexHull(points, points.size(), corners);
}

bool ShadowFootprints::Create(std::string& error) {
  program_ = BuildShaderProgram(kVertexShader, kFragmentShader, error);
  if (!program_) return false;
  viewProjection_ = glGetUniformLocation(program_.Get(), "uViewProjection");
  color_ = glGetUniformLocation(program_.Get(), "uColor");
  vertexArray_ = MakeVertexArray();
  buffer_ = MakeBuffer();
  glBindVertexArray(vertexArray_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.Get());
  glEnableVertexAttribArray(0);
  // Ties the buffer bound at this moment to the vertex array, hence the bind before it.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  glBindVertexArray(0);
  vertices_.reserve(kReservedBoxes * kVerticesPerBox);
  return true;
}

void ShadowFootprints::AddBox(const Matrix4& model, Vec3 light, float height) {
  std::array<Vec2, 8> hull{};
  size_t corners = BoxShadowOutline(model, light, height, hull);
  // Six corners give four triangles, 12 vertices; fewer than three corners give none.
  for (size_t i = 1; i + 1 < corners; ++i)
    for (Vec2 p : {hull[0], hull[i], hull[i + 1]}) vertices_.push_back({p.x, height, p.y});
}

void ShadowFootprints::Draw(const Matrix4& viewProjection, engine::Color color) {
  if (vertices_.empty()) return;
  glUseProgram(program_.Get());
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.Data());
  glUniform4f(color_, color.r, color.g, color.b, color.a);
  glBindVertexArray(vertexArray_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vec3)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
}

}  // namespace render
