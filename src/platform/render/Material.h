#pragma once

#include <string>
#include <string_view>

#include "platform/core/MathTypes.h"

namespace engine {

/// The drawn pattern of a surface, worked out per pixel from its position: what the renderer
/// knows of a surface beyond its colour.
enum class SurfacePattern {
  Plain,
  Ripples,    ///< moving water
  Lanes,      ///< a road: dashed centre line along the long side, darker edges
  Patchwork,  ///< grass or soil in faint patches
  Stripes,    ///< diagonal warning stripes, the colour and near-black
  Arrow,      ///< a flat arrow pointing along +z, the colour over clear
  Track,      ///< two wheel ruts along the long side of packed earth
  Wall,       ///< brick courses
  Rock,       ///< rough speckled stone
  Fence,      ///< upright planks with gaps
  Windows,    ///< a grid of windows on a facade, some lit at night
  Display,    ///< a dot-matrix sign, self-lit
  Checker,    ///< squares of the colour and white (start and gate lines)
};

/// Surface look: a colour, a pattern and its offset, and how much it glows on its own.
class Material {
 public:
  std::string name;
  Color color;
  std::string texture;  ///< the authored texture's name; content turns it into `pattern`
  Vec2 textureOffset;
  SurfacePattern pattern = SurfacePattern::Plain;
  float glow = 0;  ///< 0 lit by the sun and lamps only .. 1 lights itself (lamps, displays)
};

}  // namespace engine
