#pragma once
// Column-major 4x4 matrices for the renderer, in the game's left-handed frame (y up, z forward):
// cameras look along +z and clip depth runs -1 (near) to 1 (far).

#include <array>

#include "platform/core/MathTypes.h"

namespace render {

struct Matrix4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& At(int row, int column) { return m[column * 4 + row]; }
  float At(int row, int column) const { return m[column * 4 + row]; }
  const float* Data() const { return m.data(); }

  friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
  engine::Vec3 TransformPoint(engine::Vec3 p) const;

  static Matrix4 Identity() { return {}; }
  static Matrix4 Pose(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale);
  /// The view matrix of a camera at this pose (scale ignored).
  static Matrix4 View(engine::Vec3 position, engine::Quat rotation);
  static Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane);
  /// Flattens geometry onto the plane y = `height` along the light's direction of travel.
  static Matrix4 GroundShadow(engine::Vec3 lightDirection, float height);
};

}  // namespace render
