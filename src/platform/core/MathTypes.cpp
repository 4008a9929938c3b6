#include "platform/core/MathTypes.h"

#include <algorithm>
#include <numbers>

#include "platform/core/FloatMath.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = engine::Sin(half);
  return Quat{n.x * s, n.y * s, n.z * s, engine::Cos(half)}.Normalized();
}

Quat Quat::Euler(Vec3 degrees) {
  Quat yaw = AngleAxis(degrees.y, Vec3::Up());
  Quat pitch = AngleAxis(degrees.x, Vec3::Right());
  Quat roll = AngleAxis(degrees.z, Vec3::Forward());
  return (yaw * pitch * roll).Normalized();
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  Vec3 forward = *this * Vec3::Forward();
  Vec3 up = *this * Vec3::Up();
  Vec3 right = *this * Vec3::Right();
  float sinPitch = std::clamp(-forward.y, -1.0f, 1.0f);
  float pitch = engine::Asin(sinPitch);
  float yaw = 0;
  float roll = 0;
  if (std::fabs(sinPitch) < 0.9999f) {
    yaw = engine::Atan2(forward.x, forward.z);
    roll = engine::Atan2(right.y, up.y);
  } else {
    // Looking straight up or down: fold roll into yaw.
    yaw = engine::Atan2(-right.z, right.x);
  }
  return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg), WrapDegrees(roll * kRadToDeg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() == 0) return Identity();
  Vec3 r = Vec3::Cross(up, f).Normalized();
  if (r.SqrLength() == 0) {
    // Forward parallel to up: pick any right axis perpendicular to forward.
    r = Vec3::Cross(Vec3::Forward(), f).Normalized();
    if (r.SqrLength() == 0) r = Vec3::Right();
  }
  Vec3 u = Vec3::Cross(f, r);
  // Rotation matrix columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float cosTheta = Dot(a, b);
  if (cosTheta < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  if (cosTheta > 0.9995f) {
    Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.Normalized();
  }
  float theta = engine::Acos(cosTheta);
  float sinTheta = engine::Sin(theta);
  float wa = engine::Sin((1 - t) * theta) / sinTheta;
  float wb = engine::Sin(t * theta) / sinTheta;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return 2.0f * engine::Acos(d) * kRadToDeg;
}

}  // namespace engine
