/*
 * Builds the renderer's transforms for column vectors: translation sits in the last column, so in
 * `a * b` the right-hand matrix acts first. Each builder starts from the identity that a default
 * Matrix4 holds and writes just the entries that differ.
 */
#include "render/Matrix4.h"

#include <cmath>

namespace render {

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 out;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, column);
      out.At(row, column) = sum;
    }
  return out;
}

// The divide by w matters for Perspective, whose w is the point's z. A point with w = 0 has no
// finite image and comes back undivided.
engine::Vec3 Matrix4::TransformPoint(engine::Vec3 p) const {
  float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
  float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
  float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
  float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  if (w != 0 && w != 1) return {x / w, y / w, z / w};
  return {x, y, z};
}

// The columns are the rotated axes, each stretched by its scale, so a point is scaled first, then
// rotated, then moved.
Matrix4 Matrix4::Pose(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale) {
  engine::Vec3 axes[3] = {rotation * engine::Vec3::Right() * scale.x, rotation * engine::Vec3::Up() * scale.y,
                          rotation * engine::Vec3::Forward() * scale.z};
  Matrix4 out;
  for (int column = 0; column < 3; ++column) {
    out.At(0, column) = axes[column].x;
    out.At(1, column) = axes[column].y;
    out.At(2, column) = axes[column].z;
  }
  out.At(0, 3) = position.x;
  out.At(1, 3) = position.y;
  out.At(2, 3) = position.z;
  return out;
}

// Inverts a pose without scale: the axes become rows, and the position is projected on each and
// negated. An unrotated camera at z = -10 sees the origin at z = 10. This holds only for a unit
// rotation.
Matrix4 Matrix4::View(engine::Vec3 position, engine::Quat rotation) {
  engine::Vec3 axes[3] = {rotation * engine::Vec3::Right(), rotation * engine::Vec3::Up(),
                          rotation * engine::Vec3::Forward()};
  Matrix4 out;
  for (int row = 0; row < 3; ++row) {
    out.At(row, 0) = axes[row].x;
    out.At(row, 1) = axes[row].y;
    out.At(row, 2) = axes[row].z;
    out.At(row, 3) = -engine::Vec3::Dot(axes[row], position);
  }
  return out;
}

// Dividing by 360 halves the angle as it turns it into radians, so 90 degrees gives f = 1. With
// near 1 and far 3, depth is (2z - 3) / z: -1 at z = 1 and 1 at z = 3. The planes must differ.
Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  float f = 1.0f / std::tan(fovYDegrees * 3.14159265f / 360.0f);
  Matrix4 out;
  out.At(0, 0) = f / aspect;
  out.At(1, 1) = f;
  out.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  out.At(2, 3) = -2 * farPlane * nearPlane / (farPlane - nearPlane);
  // Copies z into w for the later divide; the identity's 1 in the corner must go, or w would be z
  // + 1.
  out.At(3, 2) = 1;
  out.At(3, 3) = 0;
  return out;
}

Matrix4 Matrix4::Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
  Matrix4 out;
  out.At(0, 0) = 1 / halfWidth;
  out.At(1, 1) = 1 / halfHeight;
  out.At(2, 2) = 2 / (farPlane - nearPlane);
  out.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return out;
}

// The light's fall is held to at least 0.05, so a level or rising light neither divides by zero
// nor flips the shadow. Light (1, -1, 0) onto height 0 takes the point (0, 2, 0) to (2, 0, 0).
Matrix4 Matrix4::GroundShadow(engine::Vec3 lightDirection, float height) {
  // p' = p - d * (p.y - h) / d.y: slides each point along the light ray down to the plane.
  float dy = lightDirection.y < -0.05f ? lightDirection.y : -0.05f;
  Matrix4 out;
  out.At(0, 1) = -lightDirection.x / dy;
  out.At(0, 3) = lightDirection.x * height / dy;
  out.At(1, 1) = 0;
  out.At(1, 3) = height;
  out.At(2, 1) = -lightDirection.z / dy;
  out.At(2, 3) = lightDirection.z * height / dy;
  return out;
}

}  // namespace render
