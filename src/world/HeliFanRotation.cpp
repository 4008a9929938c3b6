#include "world/HeliFanRotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/FieldWriter.h"
#include "platform/core/FloatMath.h"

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
}  // namespace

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
}

void HeliFanRotation::Update() {
  const float dt = GetEngine().DeltaTime();
  rot += dt * Speed;
  engine::Transform* body = Body.Get();
  switch (HeliAxisToRotate) {
    case Axis::Z:
      if (body) body->SetLocalRotation(TurnAbout(Axis::Z, rot));
      break;
    case Axis::Y:
      if (body) body->SetLocalRotation(TurnAbout(Axis::Y, rot));
      break;
    case Axis::X:
      // The new speed shows from the next frame: this one has already turned.
      RampSpeed(dt);
      if (body) body->SetLocalRotation(TurnAbout(Axis::X, rot));
      break;
  }
}

void HeliFanRotation::RampSpeed(float dt) {
  Speed = IsSlowing ? std::max(Speed - kRamp * dt, 0.0f) : std::min(Speed + kRamp * dt, kTopSpeed);
}

void HeliFanRotation::Describe(engine::FieldWriter& out) const {
  using Self = HeliFanRotation;
  static constexpr engine::DumpField<Self> kFields[] = {
      {"Body", engine::Member<&Self::Body>},
      {"Speed", engine::Member<&Self::Speed>},
      {"rot", engine::Member<&Self::rot>},
      {"IsSlowing", engine::Member<&Self::IsSlowing>},
      {"HeliAxisToRotate", engine::Member<&Self::HeliAxisToRotate>},
  };
  engine::WriteFields(out, *this, kFields);
}

}  // namespace game
