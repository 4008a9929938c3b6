#include "world/HeliFanRotation.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/FieldWriter.h"

namespace game {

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
      if (body) body->SetLocalEulerAngles({0, 0, rot});
      break;
    case Axis::Y:
      if (body) body->SetLocalEulerAngles({0, rot, 0});
      break;
    case Axis::X:
      // The new speed shows from the next frame: this one has already turned.
      RampSpeed(dt);
      if (body) body->SetLocalEulerAngles({rot, 0, 0});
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
