#include "content/looks/Surfaces.h"

#include <array>
#include <utility>

namespace content {

namespace {

using engine::SurfacePattern;

constexpr std::array<std::pair<std::string_view, SurfacePattern>, 13> kSurfaces{{
    {"water", SurfacePattern::Ripples},
    {"road", SurfacePattern::Lanes},
    {"grass", SurfacePattern::Patchwork},
    {"soil", SurfacePattern::Patchwork},
    {"stripes", SurfacePattern::Stripes},
    {"road-arrow", SurfacePattern::Arrow},
    {"dirt-track", SurfacePattern::Track},
    {"wall", SurfacePattern::Wall},
    {"rock", SurfacePattern::Rock},
    {"fence", SurfacePattern::Fence},
    {"facade", SurfacePattern::Windows},
    {"display", SurfacePattern::Display},
    {"checker", SurfacePattern::Checker},
}};

}  // namespace

SurfacePattern PatternFor(std::string_view texture) {
  for (const auto& [name, pattern] : kSurfaces)
    if (name == texture) return pattern;
  return SurfacePattern::Plain;
}

void ApplySurface(engine::Material& material) {
  material.pattern = PatternFor(material.texture);
  // A lamp's glass shines by itself, by day a little, at night over the dark around it.
  if (material.texture == "lamp") material.glow = 1;
}

}  // namespace content
