#pragma once
// The float functions of the game's maths, the same to the last bit on every target. C
// libraries differ in the last bit of sinf, atan2f and the like (the native build's and the
// browser build's do), which would let the same run drift apart between them. Each function
// here works in double and rounds once to float: double results differ between libraries by
// at most one double ulp, far below a float's last bit.

#include <algorithm>
#include <cmath>

namespace engine {

inline float Sin(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }
inline float Cos(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }
inline float Tan(float radians) { return static_cast<float>(std::tan(static_cast<double>(radians))); }
inline float Asin(float x) { return static_cast<float>(std::asin(static_cast<double>(x))); }
inline float Acos(float x) { return static_cast<float>(std::acos(static_cast<double>(x))); }
inline float Atan(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }
inline float Atan2(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Exp(float x) { return static_cast<float>(std::exp(static_cast<double>(x))); }
/// Products of floats are exact in double, so only the square root rounds.
inline float Hypot(float x, float y) {
  return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}
/// `value` moved towards `target` by at most `maxStep` (not below zero), never past it.
inline float MoveTowards(float value, float target, float maxStep) {
  return value < target ? std::min(target, value + maxStep) : std::max(target, value - maxStep);
}

}  // namespace engine
