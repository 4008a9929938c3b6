/*
 * Chooses mesh detail and shadow fade from a size in pixels. DetailMemory::Pick looks up the level
 * kept for a mesh's place and hands it to PickDetail, which changes it only past the margin, then
 * stores the result for the next frame.
 */
#include "render/ShapeDetail.h"

#include <algorithm>
#include <cmath>

namespace render {

int PickDetail(float pixels, int previous) {
  constexpr int kCoarsest = PrimitiveMeshes::kDetailLevels - 1;
  const bool remembered = previous >= 0;
  // From level 0 the size must fall below 14 * 0.8 = 11.2 to go coarser, and from level 1 rise
  // above 14 * 1.2 = 16.8 to return.
  const float coarser = remembered ? 1 - kDetailMargin : 1, finer = remembered ? 1 + kDetailMargin : 1;
  int level = remembered ? std::min(previous, kCoarsest) : 0;
  while (level < kCoarsest && pixels < kDetailThresholds[static_cast<size_t>(level)] * coarser) ++level;
  while (level > 0 && pixels > kDetailThresholds[static_cast<size_t>(level - 1)] * finer) --level;
  return level;
}

float RoundRadius(const Matrix4& model, engine::MeshShape shape) {
  auto axis = [&model](int column) {
    return std::sqrt(model.At(0, column) * model.At(0, column) + model.At(1, column) * model.At(1, column) +
                     model.At(2, column) * model.At(2, column));
  };
  const float across = std::max(axis(0), axis(2));
  return 0.5f * (shape == engine::MeshShape::Sphere ? std::max(across, axis(1)) : across);
}

float ShadowFade(float pixels) {
  // 4.5 pixels gives 1.5 / 3 = 0.5, half faded.
  return std::clamp((kShadowFadeStartPixels - pixels) / (kShadowFadeStartPixels - kShadowGonePixels), 0.0f, 1.0f);
}

int DetailMemory::Pick(size_t index, const engine::MeshRenderer* renderer, float pixels) {
  if (index >= entries_.size()) entries_.resize(index + 1);
  Entry& entry = entries_[index];
  const int detail = PickDetail(pixels, entry.renderer == renderer ? entry.detail : -1);
  entry = {renderer, static_cast<int8_t>(detail)};
  return detail;
}

}  // namespace render
