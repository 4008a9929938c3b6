#pragma once
// Big meshes drawn in pieces: a slab lit by one lamp would run the lamp at every one of its
// pixels, and fog blended from its far corners would be wrong; in pieces, each takes only the
// lamps that reach it and the fog its size allows. A piece must look like its part of the whole,
// so how a mesh may be cut depends on how its pattern is laid out.

#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "render/Matrix4.h"

namespace render {

/// How a mesh is cut: not at all; in tiles both ways (a look worked out in the world, or plain);
/// along its long side only, each piece given the whole's size (a road's lines and a track's ruts
/// are placed by the width); or in tiles that know where they lie in the whole mesh (windows,
/// bricks and planks laid out in the mesh's own coordinates).
enum class PieceCut { Whole, Tiles, AlongOnly, InMeshCoordinates };

/// A box or plane of `scale` (world units) with this pattern.
PieceCut HowCut(engine::MeshShape shape, engine::SurfacePattern pattern, engine::Vec3 scale);

struct MeshPiece {
  Matrix4 model;        ///< the piece's pose and size, as a unit primitive's
  engine::Vec3 scale;   ///< the size its pattern is given (world units)
  engine::Vec3 centre;  ///< where its centre lies in the whole mesh's frame (world units)
};

class MeshPieces {
 public:
  static constexpr float kLength = 24;  ///< units: the longest side of a piece
  static constexpr int kMaxAlongSide = 32;

  MeshPieces();
  /// Cuts the unit primitive posed by `model`, of world scale `scale`, as `cut` says.
  void Cut(const Matrix4& model, engine::Vec3 scale, PieceCut cut);
  const std::vector<MeshPiece>& Pieces() const { return pieces_; }

 private:
  std::vector<MeshPiece> pieces_;
};

}  // namespace render
