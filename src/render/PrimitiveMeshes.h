#pragma once
// The unit primitives every mesh renderer draws, kept in one vertex buffer, centred on the
// origin within -0.5..0.5. Every vertex carries its face's normal: the faces are lit flat once
// per vertex, which gives the low-poly look at no cost per pixel.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/MeshRenderer.h"
#include "render/GlResources.h"

namespace render {

struct MeshRange {
  GLint first = 0;
  GLsizei count = 0;
};

/// Every mesh the primitives are drawn from: the shapes in the order of engine::MeshShape, the
/// sprite arrow, a ground disc for map markers, then the coarser meshes of the round shapes.
inline constexpr size_t kPrimitiveMeshCount = 14;
using PrimitiveRanges = std::array<MeshRange, kPrimitiveMeshCount>;

/// Triangle lists of every primitive mesh, in the order above.
std::vector<engine::Vec3> BuildPrimitiveVertices(PrimitiveRanges& ranges);

struct PrimitiveVertex {
  engine::Vec3 position;
  engine::Vec3 normal;  ///< of the face the vertex belongs to, unit length
};
/// The triangle list with each triangle's face normal on its three corners.
std::vector<PrimitiveVertex> WithFaceNormals(const std::vector<engine::Vec3>& triangles);

/// The same triangles drawn by index: each shape's corners that share a place and a face normal
/// are one vertex (a box is 24 vertices instead of 36), triangles of no area (at a sphere's poles,
/// a cone's tip) are left out, and the rest keep their order and winding.
struct IndexedPrimitives {
  std::vector<PrimitiveVertex> vertices;
  std::vector<uint16_t> indices;
  PrimitiveRanges ranges{};  ///< first index and index count of each mesh
};
IndexedPrimitives IndexPrimitives(const std::vector<PrimitiveVertex>& corners, const PrimitiveRanges& ranges);

class PrimitiveMeshes {
 public:
  static constexpr size_t kArrow = 6;
  static constexpr size_t kDisc = 7;
  /// Levels of detail of the round shapes (spheres, cylinders, cones): 0 the full mesh, each
  /// level after it with fewer segments round.
  static constexpr int kDetailLevels = 3;
  /// The mesh that draws `shape` at `detail` (0..kDetailLevels-1); the full mesh of a shape
  /// that is not round.
  static size_t MeshFor(engine::MeshShape shape, int detail);
  /// Whether `shape` has coarser meshes.
  static bool IsRound(engine::MeshShape shape);

  /// Uploads the shapes; needs a current context.
  void Create();
  void Bind() const { glBindVertexArray(vertexArray_.Get()); }
  GLuint Buffer() const { return buffer_.Get(); }
  /// The 16-bit indices that `Range` counts in; bound to a vertex array drawing these shapes.
  GLuint IndexBuffer() const { return indices_.Get(); }
  MeshRange Range(engine::MeshShape shape) const { return ranges_[static_cast<size_t>(shape)]; }
  MeshRange Range(size_t index) const { return ranges_[index]; }

 private:
  GlVertexArray vertexArray_;
  GlBuffer buffer_;
  GlBuffer indices_;
  PrimitiveRanges ranges_{};
};

}  // namespace render
