#pragma once

#include <string>
#include <string_view>

#include "platform/core/MathTypes.h"

namespace engine {

/// Surface look: a colour, an optional repeating texture pattern and its offset.
class Material {
 public:
  std::string name;
  Color color;
  std::string texture;  ///< a named procedural pattern ("water", "road", "grass"); empty for plain
  Vec2 textureOffset;

  /// The one shared material of this name (skyboxes, authored materials), kept for the program's life.
  static const Material* Named(std::string_view name, Color color = {});
};

}  // namespace engine
