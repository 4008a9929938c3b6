#include "runner/FreeCamera.h"

#include <cmath>

namespace runner {

namespace {

constexpr float kRadToDeg = 57.2957795f;

}  // namespace

void FreeCamera::StartAt(engine::Vec3 position, engine::Vec3 forward) {
  position_ = position;
  const float flat = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  yawDegrees_ = std::atan2(forward.x, forward.z) * kRadToDeg;
  pitchDegrees_ = engine::Clamp(-std::atan2(forward.y, flat) * kRadToDeg, kLowestPitch, kHighestPitch);
}

engine::Quat FreeCamera::Rotation() const { return engine::Quat::Euler(pitchDegrees_, yawDegrees_, 0); }

void FreeCamera::Fly(float along, float aside, float up, float seconds) {
  const engine::Quat rotation = Rotation();
  const engine::Vec3 step =
      rotation * engine::Vec3::Forward() * along + rotation * engine::Vec3{1, 0, 0} * aside + engine::Vec3::Up() * up;
  position_ = position_ + step * (kFlySpeed * seconds);
  // The ground is drawn from above only: an eye below it would see nothing but sky.
  if (position_.y < kLowestEye) position_.y = kLowestEye;
}

void FreeCamera::Turn(float dx, float dy) {
  yawDegrees_ = std::fmod(yawDegrees_ + dx * kTurnDegrees, 360.0f);
  pitchDegrees_ = engine::Clamp(pitchDegrees_ + dy * kTurnDegrees, kLowestPitch, kHighestPitch);
}

}  // namespace runner
