#pragma once
// What the authored texture names look like: each name the levels and worlds use stands for one
// of the renderer's surface patterns.

#include <string_view>

#include "platform/render/Material.h"

namespace content {

/// The pattern a texture name stands for; Plain for an unknown or empty name.
engine::SurfacePattern PatternFor(std::string_view texture);
/// Sets the material's pattern from its texture name.
void ApplySurface(engine::Material& material);

/// The colours the ground is laid in, the same in the levels' worlds and at the menu's depot.
namespace ground {
inline constexpr engine::Color kAsphalt{0.22f, 0.22f, 0.24f, 1};
inline constexpr engine::Color kSidewalk{0.62f, 0.6f, 0.56f, 1};
inline constexpr engine::Color kGrass{0.36f, 0.55f, 0.28f, 1};
inline constexpr engine::Color kDirt{0.55f, 0.45f, 0.3f, 1};
}  // namespace ground

}  // namespace content
