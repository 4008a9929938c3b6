#pragma once
// Every mesh of a view drawn with one instanced call per surface pattern and primitive shape: the
// frame's instances are gathered per pattern and shape into reused arrays, sent in one streaming
// buffer, and drawn again, flattened, for the shadows of those that cast one. Grouping by pattern
// lets each group use a shader made for its pattern alone: software rendering runs every branch
// of a shader that chooses at run time. For the same reason the meshes a lamp reaches are kept
// apart from the rest, so the rest are drawn with a shader that has no lamp code at all, and the
// meshes too big for fog worked out at their corners apart from those that may take it so.

#include <array>
#include <functional>
#include <vector>

#include "render/GlResources.h"
#include "render/Matrix4.h"
#include "render/PrimitiveMeshes.h"

namespace render {

/// What the shader needs of one mesh: its world pose and its material's look.
struct MeshInstance {
  Matrix4 model;
  std::array<float, 4> colorAndPattern{};  ///< rgb, then the pattern index
  std::array<float, 4> scale{};            ///< the object's world scale (pattern coordinates)
  std::array<float, 4>
      offset{};  ///< the material's texture offset (scrolling water); [2]: lamps reaching it; [3]: eye distance
  /// Where a piece of a mesh drawn in pieces has its centre in the whole mesh's frame (units, xyz),
  /// so the patterns laid out in mesh coordinates run on across the pieces unbroken; [3]: how far
  /// its flattened shadow has faded out (0: whole, 1: gone).
  std::array<float, 4> pieceCentre{};
};

class InstanceBatch {
 public:
  static constexpr size_t kShapes = kPrimitiveMeshCount;  ///< the primitive meshes of PrimitiveMeshes
  static constexpr size_t kPatterns = 13;                 ///< engine::SurfacePattern values
  /// Bits of a shader variant: lit by lamps; fog worked out at every pixel, not at the corners.
  static constexpr size_t kLampsLit = 1, kFogPerPixel = 2, kVariants = 4;

  /// Needs a current context and the uploaded primitives.
  void Create(const PrimitiveMeshes& meshes);
  void Clear();
  /// The instance's pattern is colorAndPattern[3]; it is lit by lamps when offset[2] is not 0.
  /// With `fogPerPixel` its fog is worked out at every pixel (a mesh too big for its corners'
  /// fog to be blended across it).
  void Add(size_t shape, const MeshInstance& instance, bool castsShadow, bool fogPerPixel = false);
  /// Sends the gathered instances; call once between Add and Draw.
  void Upload();
  /// Draws every instance, or with `shadowCastersOnly` just those that cast a shadow; with
  /// `cullBackFaces` the faces turned away are skipped, save on the flat sprites, seen from both
  /// sides. `usePattern` is called with the pattern and the shader variant (kLampsLit,
  /// kFogPerPixel) before the draws of each such group that has any.
  using PatternUser = std::function<void(size_t pattern, size_t variant)>;
  void Draw(bool shadowCastersOnly, bool cullBackFaces, const PatternUser& usePattern = {});
  /// Triangles handed to the driver by the draws since the last ResetTriangles.
  size_t Triangles() const { return triangles_; }
  void ResetTriangles() { triangles_ = 0; }
  /// The order the patterns are drawn in: big occluders first spare the pixels behind them.
  void SetPatternOrder(const std::array<size_t, kPatterns>& order) { order_ = order; }
  /// Whether each draw is flushed to the driver once queued. A software renderer starts filling
  /// pixels only at a flush: handed over draw by draw, its drawing threads shade the facades drawn
  /// first while this thread queues the meshes after them (a quarter faster on two llvmpipe
  /// threads). A graphics card's driver gains nothing by it.
  void SetFlushEachDraw(bool on) { flushEachDraw_ = on; }
  bool FlushEachDraw() const { return flushEachDraw_; }

 private:
  struct Bucket {
    std::vector<MeshInstance> casters, others;
    size_t first = 0;  ///< where the bucket starts in the stream
  };
  /// Every bucket in stream order: by pattern, shader variant, then shape.
  template <typename Visit>
  void ForEachBucket(Visit visit) {
    for (auto& variants : buckets_)
      for (Shapes& shapes : variants)
        for (Bucket& bucket : shapes) visit(bucket);
  }
  void PointInstancesAt(size_t first);
  void DrawGroup(size_t pattern, size_t variant, bool shadowCastersOnly, bool cullBackFaces,
                 const PatternUser& usePattern);

  const PrimitiveMeshes* meshes_ = nullptr;
  GlVertexArray vertexArray_;
  GlBuffer instances_;
  using Shapes = std::array<Bucket, kShapes>;
  std::array<std::array<Shapes, kVariants>, kPatterns> buckets_;  ///< by pattern, shader variant, shape
  std::vector<MeshInstance> stream_;
  std::array<size_t, kPatterns> order_{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  bool flushEachDraw_ = false;
  size_t triangles_ = 0;
};

}  // namespace render
