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

float Quat::Angle(Quat a, Quat b) {
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return 2.0f * engine::Acos(d) * kRadToDeg;
}

}  // namespace engine
