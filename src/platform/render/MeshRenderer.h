#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace engine {

enum class MeshShape { Box, Cylinder, Sphere, Cone, Plane, Wedge };

/// Draws a primitive shape, unit-sized and scaled by its object's transform. The renderer
/// owns its copy of the material, so scrolling one water surface leaves the others still.
class MeshRenderer : public Component {
 public:
  /// Where a placed shape sits on its object: drawn as a child object with this local pose
  /// would draw it, to the bit.
  struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
  };

  std::string_view ClassName() const override { return "MeshRenderer"; }

  MeshShape shape = MeshShape::Box;
  Material material;
  bool castShadows = true;
  /// A prop's look-only parts (a post's boards, a coin's faces: nothing finds, moves or switches
  /// them on their own) sit on the prop's object as placed shapes, not as an object each.
  bool placed = false;
  Placement placement;
};

/// Draws a flat picture facing its object's forward axis (arrow signs).
class SpriteRenderer : public Component {
 public:
  std::string_view ClassName() const override { return "SpriteRenderer"; }

  std::string sprite;
  Color color;
};

}  // namespace engine
