/*
 * Decides whether a big box or plane may be split, and splits it. HowCut picks the manner from
 * shape, pattern and size; Cut then fills one reused list, so its pieces must be read before the
 * next Cut replaces them.
 */
#include "render/MeshPieces.h"

#include <algorithm>
#include <cmath>

namespace render {

using engine::Vec3;

PieceCut HowCut(engine::MeshShape shape, engine::SurfacePattern pattern, Vec3 scale) {
  using engine::SurfacePattern;
  const bool box = shape == engine::MeshShape::Box;
  // Only the ground sides count: a tall but narrow box stays whole.
  if ((!box && shape != engine::MeshShape::Plane) || std::max(scale.x, scale.z) <= MeshPieces::kLength)
    return PieceCut::Whole;
  switch (pattern) {
    case SurfacePattern::Plain:
    case SurfacePattern::Ripples:
    case SurfacePattern::Patchwork:
    case SurfacePattern::Rock:
      return PieceCut::Tiles;
    case SurfacePattern::Lanes:
    case SurfacePattern::Track:
      return PieceCut::AlongOnly;
    case SurfacePattern::Windows:
    case SurfacePattern::Wall:
    case SurfacePattern::Fence:
      // A plane has no height for the pattern's rows.
      return box ? PieceCut::InMeshCoordinates : PieceCut::Whole;
    // A pattern not listed above is never cut, so its look cannot break at the seams.
    default:
      return PieceCut::Whole;
  }
}

MeshPieces::MeshPieces() { pieces_.reserve(static_cast<size_t>(kMaxAlongSide * kMaxAlongSide)); }

void MeshPieces::Cut(const Matrix4& model, Vec3 scale, PieceCut cut) {
  pieces_.clear();
  if (cut == PieceCut::Whole) {
    pieces_.push_back({model, scale, {}});
    return;
  }
  // A side of 50 units gives 3 pieces. Past 32 * 24 = 768 units the count stops at 32 and the
  // pieces grow longer than kLength.
  auto count = [](float length) { return std::clamp(static_cast<int>(std::ceil(length / kLength)), 1, kMaxAlongSide); };
  // Equal sides count as running along z.
  const bool alongOnly = cut == PieceCut::AlongOnly, alongZ = scale.z >= scale.x;
  const int across = alongOnly && alongZ ? 1 : count(scale.x);
  const int along = alongOnly && !alongZ ? 1 : count(scale.z);
  const Vec3 tile{1.0f / static_cast<float>(across), 1, 1.0f / static_cast<float>(along)};
  for (int i = 0; i < across; ++i)
    for (int k = 0; k < along; ++k) {
      // The piece's centre in the unit primitive's coordinates.
      const Vec3 at{-0.5f + (static_cast<float>(i) + 0.5f) * tile.x, 0,
                    -0.5f + (static_cast<float>(k) + 0.5f) * tile.z};
      // The tile's pose acts first, inside the unit primitive, so the piece inherits the whole's
      // rotation, size and place.
      MeshPiece piece{model * Matrix4::Pose(at, {}, tile), scale, {}};
      if (!alongOnly) piece.scale = {scale.x * tile.x, scale.y, scale.z * tile.z};
      // Scaled to world units but not rotated: the second of two tiles on a 40-unit side lies at
      // 0.25 * 40 = 10.
      if (cut == PieceCut::InMeshCoordinates) piece.centre = {at.x * scale.x, 0, at.z * scale.z};
      pieces_.push_back(piece);
    }
}

}  // namespace render
