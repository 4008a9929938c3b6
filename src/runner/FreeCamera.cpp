#include "runner/FreeCamera.h"

#include <algorithm>
#include <cmath>

namespace runner {

namespace {

constexpr float kRadToDeg = 57.2957795f;

}  // namespace

void FreeCamera::StartAt(engine::Vec3 position, engine::Vec3 forward, engine::Vec3 pivot) {
  const engine::Vec3 toPivot = pivot - position;
  const float distance = std::sqrt(toPivot.x * toPivot.x + toPivot.y * toPivot.y + toPivot.z * toPivot.z);
  if (distance < kStandBack) {
    // From the driver's seat the bus is all round the eye: it stands back behind it instead.
    const float flat = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    const float pitch = kStandBackPitch / kRadToDeg;
    const engine::Vec3 ahead = flat > 0 ? engine::Vec3{forward.x / flat, 0, forward.z / flat} : engine::Vec3::Forward();
    const engine::Vec3 look = ahead * std::cos(pitch) - engine::Vec3::Up() * std::sin(pitch);
    StartAt(pivot - look * kStandBack, look, kStandBack);
  } else {
    StartAt(position, toPivot * (1 / distance), distance);
  }
  following_ = true;
}

void FreeCamera::Follow(engine::Vec3 pivot) {
  if (!following_) return;
  pivot_ = pivot;
  Settle();
}

void FreeCamera::StartAt(engine::Vec3 position, engine::Vec3 forward, float distance) {
  const float flat = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  yawDegrees_ = std::atan2(forward.x, forward.z) * kRadToDeg;
  pitchDegrees_ = -std::atan2(forward.y, flat) * kRadToDeg;
  distance_ = std::clamp(distance, kNearest, kFurthest);
  pivot_ = position + Rotation() * engine::Vec3::Forward() * distance_;
  following_ = false;
  Settle();
}

engine::Quat FreeCamera::Rotation() const { return engine::Quat::Euler(pitchDegrees_, yawDegrees_, 0); }

engine::Vec3 FreeCamera::Position() const { return pivot_ - Rotation() * engine::Vec3::Forward() * distance_; }

void FreeCamera::Fly(float along, float aside, float up, float seconds) {
  // Across the ground, whichever way the eye is pitched: W goes ahead, not into the road.
  const float yaw = yawDegrees_ / kRadToDeg;
  const engine::Vec3 ahead{std::sin(yaw), 0, std::cos(yaw)}, right{std::cos(yaw), 0, -std::sin(yaw)};
  const engine::Vec3 step = (ahead * along + right * aside + engine::Vec3::Up() * up) * (kFlySpeed * seconds);
  if (step.x == 0 && step.y == 0 && step.z == 0) return;
  pivot_ = pivot_ + step;
  following_ = false;
  Settle();
}

void FreeCamera::Orbit(float dx, float dy) {
  yawDegrees_ = std::fmod(yawDegrees_ + dx * kOrbitDegrees, 360.0f);
  pitchDegrees_ += dy * kOrbitDegrees;
  Settle();
}

void FreeCamera::Pan(float dx, float dy) {
  // The level follows the fingers: dragged right, the eye goes left; dragged down, ahead.
  const float units = kPanPerPixel * distance_;
  Fly(dy * units / kFlySpeed, -dx * units / kFlySpeed, 0, 1);
}

void FreeCamera::Zoom(float notches) {
  distance_ = std::clamp(distance_ * std::pow(kZoomPerNotch, notches), kNearest, kFurthest);
  Settle();
}

void FreeCamera::Settle() {
  // The ground is drawn from above only: an eye below it would see nothing but sky.
  pivot_.y = std::max(pivot_.y, kLowestEye);
  const float lowestPitch = std::asin(std::clamp((kLowestEye - pivot_.y) / distance_, -1.0f, 1.0f)) * kRadToDeg;
  pitchDegrees_ = std::clamp(pitchDegrees_, std::max(kLowestPitch, lowestPitch), kHighestPitch);
}

}  // namespace runner
