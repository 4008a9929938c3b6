#include "world/HeliFanRotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/FloatMath.h"
#include "platform/core/Object.h"
#include "platform/engine/Engine.h"
#include "world/WayPointTraffic.h"

namespace game {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180;

/// A turn of `degrees` about one local axis, built at once: the rotation the Euler angles give
/// with the other two at zero, for one sine and cosine instead of three (a level's traffic
/// turns hundreds of wheels a frame).
engine::Quat TurnAbout(HeliFanRotation::Axis axis, float degrees) {
  const float half = degrees * kDegToRad * 0.5f;
  const float s = engine::Sin(half), c = engine::Cos(half);
  switch (axis) {
    case HeliFanRotation::Axis::X:
      return {s, 0, 0, c};
    case HeliFanRotation::Axis::Y:
      return {0, s, 0, c};
    case HeliFanRotation::Axis::Z:
      break;
  }
  return {0, 0, s, c};
}

/// The pose of the last turn worked out. The four wheels of a car turn alike and update one
/// after another, so three of them take the first one's pose instead of a sine, a cosine and a
/// square root each; the pose is the same to the bit.
engine::Quat TurnPose(HeliFanRotation::Axis axis, float degrees) {
  struct LastTurn {
    HeliFanRotation::Axis axis = HeliFanRotation::Axis::X;
    float degrees = 0;
    engine::Quat pose;
    bool known = false;
  };
  thread_local LastTurn last;
  // -0 and +0 compare equal but turn to poses that differ in a sign; a NaN is never reused.
  const bool same =
      last.known && last.axis == axis && last.degrees == degrees && std::signbit(last.degrees) == std::signbit(degrees);
  if (!same) last = {axis, degrees, TurnAbout(axis, degrees).Normalized(), true};
  return last.pose;
}

void Turn(engine::Transform* body, HeliFanRotation::Axis axis, float degrees) {
  if (body) body->SetUnitLocalRotation(TurnPose(axis, degrees));
}
}  // namespace

WayPointTraffic* HeliFanRotation::Traffic() const {
  WayPointTraffic* traffic = traffic_.Get();
  return traffic && traffic->Running() ? traffic : nullptr;
}

void HeliFanRotation::Awake() { traffic_ = GetObject().GetComponentInParent<WayPointTraffic>(); }

unsigned HeliFanRotation::FrameHooks() const { return Traffic() ? 0u : unsigned{engine::kUpdateHook}; }

void HeliFanRotation::OnEnable() {
  if (WayPointTraffic* traffic = Traffic(); traffic && Started()) traffic->Join(*this);
}

void HeliFanRotation::OnDisable() {
  if (WayPointTraffic* traffic = traffic_.Get()) traffic->Leave(*this);
}

void HeliFanRotation::Start() {
  Body = &GetTransform();
  const engine::Vec3 angles = GetTransform().LocalEulerAngles();
  switch (HeliAxisToRotate) {
    case Axis::X:
      rot = angles.x;
      break;
    case Axis::Y:
      rot = angles.y;
      break;
    case Axis::Z:
      rot = angles.z;
      break;
  }
  if (WayPointTraffic* traffic = Traffic()) traffic->Join(*this);
}

void HeliFanRotation::Update() { Spin(GetEngine().Schedule().DeltaTime()); }

void HeliFanRotation::Spin(float dt) {
  rot += dt * Speed;
  engine::Transform* body = Body.Get();
  switch (HeliAxisToRotate) {
    case Axis::Z:
      Turn(body, Axis::Z, rot);
      break;
    case Axis::Y:
      Turn(body, Axis::Y, rot);
      break;
    case Axis::X:
      // The new speed shows from the next frame: this one has already turned.
      RampSpeed(dt);
      Turn(body, Axis::X, rot);
      break;
  }
}

void HeliFanRotation::RampSpeed(float dt) {
  Speed = IsSlowing ? std::max(Speed - kRamp * dt, 0.0f) : std::min(Speed + kRamp * dt, kTopSpeed);
}

}  // namespace game
