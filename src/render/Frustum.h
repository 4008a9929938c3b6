#pragma once
// The six planes of a camera's view volume, for skipping whatever cannot be seen before it
// costs a vertex.

#include <array>

#include "platform/core/MathTypes.h"
#include "render/Matrix4.h"

namespace render {

class Frustum {
 public:
  /// The volume a view-projection matrix maps to clip space (depth -1..1).
  explicit Frustum(const Matrix4& viewProjection);
  /// False only when the sphere lies wholly outside one plane.
  bool MaySee(engine::Vec3 centre, float radius) const;

 private:
  struct Plane {
    float a, b, c, d;
  };
  std::array<Plane, 6> planes_{};
};

}  // namespace render
