#pragma once
// Vectors and rotations in the game's frame: left-handed, y up, z forward.
// Euler angles are degrees and compose like the authored scenes expect:
// roll about z first, then pitch about x, then yaw about y.

#include <cmath>

#include "platform/core/FloatMath.h"

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(float s, Vec3 a) { return a * s; }
  friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vec3& operator+=(Vec3 b) { return *this = *this + b; }
  Vec3& operator-=(Vec3 b) { return *this = *this - b; }
  friend bool operator==(Vec3 a, Vec3 b) = default;

  float SqrLength() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(SqrLength()); }
  inline Vec3 Normalized() const;
  Vec3 Scaled(Vec3 s) const { return {x * s.x, y * s.y, z * s.z}; }

  static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  /// Equal within the tolerance players never notice (squared distance below 1e-10).
  static bool ApproximatelyEqual(Vec3 a, Vec3 b) { return (a - b).SqrLength() < 1e-10f; }

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  friend Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend Vec3 operator*(Quat q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vec3::Cross(u, t);
  }
  friend bool operator==(Quat a, Quat b) = default;

  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const {
    float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12f) return Identity();
    return {x / length, y / length, z / length, w / length};
  }
  /// Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  static Quat Euler(Vec3 degrees);
  static Quat Euler(float pitch, float yaw, float roll) { return Euler(Vec3{pitch, yaw, roll}); }
  static Quat AngleAxis(float degrees, Vec3 axis);
  /// Rotation whose forward axis points along `forward` with its up axis as close to `up` as it goes.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  static Quat Slerp(Quat a, Quat b, float t);
  static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  /// Angle in degrees between two rotations.
  static float Angle(Quat a, Quat b);
};

// Defined here, where the small operations of the frame's hottest loops can be inlined.
inline Vec3 Vec3::Normalized() const {
  float length = Length();
  if (length < 1e-5f) return Zero();
  return *this / length;
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
};

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// The look rotation and the turn between two rotations, here too: a traffic turns every car with them each frame.
inline Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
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

inline Quat Quat::Slerp(Quat a, Quat b, float t) {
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

}  // namespace engine
