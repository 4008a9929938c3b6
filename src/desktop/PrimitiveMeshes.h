#pragma once
// The unit primitives every mesh renderer draws, kept in one vertex buffer: positions only,
// centred on the origin within -0.5..0.5. Faces are lit flat from screen-space derivatives,
// which gives the low-poly look without per-vertex normals.

#include <array>
#include <vector>

#include "desktop/GlResources.h"
#include "platform/core/MathTypes.h"
#include "platform/render/MeshRenderer.h"

namespace desktop {

struct MeshRange {
  GLint first = 0;
  GLsizei count = 0;
};

/// Triangle lists of the shapes, in the order of engine::MeshShape, then the sprite arrow and a
/// ground disc for map markers.
std::vector<engine::Vec3> BuildPrimitiveVertices(std::array<MeshRange, 8>& ranges);

class PrimitiveMeshes {
 public:
  static constexpr size_t kArrow = 6;
  static constexpr size_t kDisc = 7;

  /// Uploads the shapes; needs a current context.
  void Create();
  void Bind() const { glBindVertexArray(vertexArray_.Get()); }
  MeshRange Range(engine::MeshShape shape) const { return ranges_[static_cast<size_t>(shape)]; }
  MeshRange Range(size_t index) const { return ranges_[index]; }

 private:
  GlVertexArray vertexArray_;
  GlBuffer buffer_;
  std::array<MeshRange, 8> ranges_{};
};

}  // namespace desktop
