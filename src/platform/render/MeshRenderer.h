#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace engine {

enum class MeshShape { Box, Cylinder, Sphere, Cone, Plane, Wedge };

/// Draws a primitive shape, unit-sized and scaled by its object's transform. The renderer
/// owns its copy of the material, so scrolling one water surface leaves the others still.
class MeshRenderer : public Component {
 public:
  std::string_view ClassName() const override { return "MeshRenderer"; }

  MeshShape shape = MeshShape::Box;
  Material material;
  bool castShadows = true;
};

/// Draws a flat picture facing its object's forward axis (arrow signs).
class SpriteRenderer : public Component {
 public:
  std::string_view ClassName() const override { return "SpriteRenderer"; }

  std::string sprite;
  Color color;
};

}  // namespace engine
