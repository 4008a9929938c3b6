#pragma once
// Round shapes (tree crowns, poles, lamp posts, wheels) drawn at the level of detail their size on
// the screen needs: a crown a few pixels across looks the same with six segments round as with
// twelve, and every triangle costs a software renderer's vertex work all the same. A shape whose
// size sits near a threshold would flip between two meshes as the view sways, so each remembers
// its level and leaves it only once its size has passed the threshold by a margin. Far, small
// casters' shadows fade out the same way, by their size on the screen, rather than vanishing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "render/Matrix4.h"
#include "render/PrimitiveMeshes.h"

namespace render {

/// Pixels of a round shape's radius on the screen below which it is drawn one level coarser.
inline constexpr std::array<float, PrimitiveMeshes::kDetailLevels - 1> kDetailThresholds = {14, 6};
/// World units from the eye within which round shapes keep their full detail whatever their size:
/// the bus and what stands beside it are looked at, and a pole's outline changing by a pixel there
/// would show.
inline constexpr float kFullDetailWithin = 30;
/// How far past a threshold (a fraction of it) a size must go before a remembered level changes.
inline constexpr float kDetailMargin = 0.2f;
/// Pixels of a caster's bounding radius on the screen where its flattened shadow starts fading,
/// and where it is gone and no longer drawn.
inline constexpr float kShadowFadeStartPixels = 6, kShadowGonePixels = 3;

/// The level of detail (0: full) for a round shape `pixels` in radius on the screen that was drawn
/// at `previous` in the last frame (below 0: not drawn then; the level is then picked without margin).
int PickDetail(float pixels, int previous);

/// The radius that decides a round shape's detail: the segments run round its y axis (a
/// cylinder's, a cone's) or every axis (a sphere's). World units, for a unit primitive under `model`.
float RoundRadius(const Matrix4& model, engine::MeshShape shape);

/// How far faded (0: not at all, 1: gone) the shadow of a caster of bounding radius `pixels` on the
/// screen is drawn.
float ShadowFade(float pixels);

/// The level each mesh was drawn at in the last frame, by its place in the frame's list of meshes
/// (which stays the same from frame to frame while nothing is switched on or off): a place that
/// another renderer took since is picked afresh.
class DetailMemory {
 public:
  explicit DetailMemory(size_t reserved = 8192) { entries_.reserve(reserved); }
  int Pick(size_t index, const engine::MeshRenderer* renderer, float pixels);

 private:
  struct Entry {
    const engine::MeshRenderer* renderer = nullptr;
    int8_t detail = -1;
  };
  std::vector<Entry> entries_;
};

}  // namespace render
