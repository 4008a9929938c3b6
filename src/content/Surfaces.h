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

}  // namespace content
