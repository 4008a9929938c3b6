#pragma once
// The unit primitives every mesh renderer draws, kept in one vertex buffer, centred on the
// origin within -0.5..0.5. Every vertex carries its face's normal: the faces are lit flat once
// per vertex, which gives the low-poly look at no cost per pixel.

#include <array>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/MeshRenderer.h"
#include "render/GlResources.h"

namespace render {

struct MeshRange {
  GLint first = 0;
  GLsizei count = 0;
};

/// Triangle lists of the shapes, in the order of engine::MeshShape, then the sprite arrow and a
/// ground disc for map markers.
std::vector<engine::Vec3> BuildPrimitiveVertices(std::array<MeshRange, 8>& ranges);

struct PrimitiveVertex {
  engine::Vec3 position;
  engine::Vec3 normal;  ///< of the face the vertex belongs to, unit length
};
/// The triangle list with each triangle's face normal on its three corners.
std::vector<PrimitiveVertex> WithFaceNormals(const std::vector<engine::Vec3>& triangles);

class PrimitiveMeshes {
 public:
  static constexpr size_t kArrow = 6;
  static constexpr size_t kDisc = 7;

  /// Uploads the shapes; needs a current context.
  void Create();
  void Bind() const { glBindVertexArray(vertexArray_.Get()); }
  GLuint Buffer() const { return buffer_.Get(); }
  MeshRange Range(engine::MeshShape shape) const { return ranges_[static_cast<size_t>(shape)]; }
  MeshRange Range(size_t index) const { return ranges_[index]; }

 private:
  GlVertexArray vertexArray_;
  GlBuffer buffer_;
  std::array<MeshRange, 8> ranges_{};
};

}  // namespace render
