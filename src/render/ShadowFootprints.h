#pragma once
// Shadows of boxes (buildings, bus bodies, crates) as their outline on the ground: the eight
// corners slid along the sunlight onto the shadow plane, wrapped in their convex hull (at most
// six corners for a box), drawn as one fan per box, all boxes in one call. A flattened box drew
// all twelve of its triangles over the same ground, two to three times over.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"
#include "render/GlResources.h"
#include "render/Matrix4.h"

namespace render {

/// The hull of the shadow a unit box under `model` casts onto the plane y = `height`, the sun
/// travelling along `light`; corners (x, z) in order round the hull. Returns their count.
size_t BoxShadowOutline(const Matrix4& model, engine::Vec3 light, float height, std::array<engine::Vec2, 8>& corners);

class ShadowFootprints {
 public:
  /// Needs a current context; false (with the reason) when the shader will not build.
  bool Create(std::string& error);
  void Clear() { vertices_.clear(); }
  void AddBox(const Matrix4& model, engine::Vec3 light, float height);
  /// Darkens the footprints with `color`; blending and stencil as the caller set them.
  void Draw(const Matrix4& viewProjection, engine::Color color);
  size_t Count() const { return vertices_.size(); }  ///< vertices, three a triangle

 private:
  GlProgram program_;
  GlVertexArray vertexArray_;
  GlBuffer buffer_;
  GLint viewProjection_ = -1, color_ = -1;
  std::vector<engine::Vec3> vertices_;  ///< triangles, world units
};

}  // namespace render
