#include "render/Frustum.h"

#include <cmath>

namespace render {

Frustum::Frustum(const Matrix4& viewProjection) {
  const Matrix4& m = viewProjection;
  auto row = [&](int r, int c) { return m.At(r, c); };
  // Each plane is the last row of the matrix plus or minus one of the others.
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = 0; sign < 2; ++sign) {
      float s = sign == 0 ? 1.0f : -1.0f;
      Plane p{row(3, 0) + s * row(axis, 0), row(3, 1) + s * row(axis, 1), row(3, 2) + s * row(axis, 2),
              row(3, 3) + s * row(axis, 3)};
      float length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
      if (length > 0) p = {p.a / length, p.b / length, p.c / length, p.d / length};
      planes_[static_cast<size_t>(axis * 2 + sign)] = p;
    }
}

bool Frustum::MaySee(engine::Vec3 centre, float radius) const {
  for (const Plane& p : planes_)
    if (p.a * centre.x + p.b * centre.y + p.c * centre.z + p.d < -radius) return false;
  return true;
}

}  // namespace render
