#include "world/SI_Spinner.h"

#include "platform/core/FieldTable.h"
#include "platform/core/FieldWriter.h"
#include "platform/engine/Engine.h"

namespace game {

void SI_Spinner::Start() { m_transform = &GetTransform(); }

void SI_Spinner::Update() {
  engine::Transform* target = m_transform.Get();
  const engine::Vec3 turn = m_spin * GetEngine().Schedule().DeltaTime();
  // A zero turn must leave the pose exactly as authored, not as an Euler round trip gives it.
  if (!target || turn == engine::Vec3::Zero()) return;
  target->SetLocalEulerAngles(target->LocalEulerAngles() + turn);
}

void SI_Spinner::Describe(engine::FieldWriter& out) const {
  using Self = SI_Spinner;
  static constexpr engine::DumpField<Self> kFields[] = {
      {"m_spin", engine::Member<&Self::m_spin>},
      {"m_transform", engine::Member<&Self::m_transform>},
  };
  engine::WriteFields(out, *this, kFields);
}

}  // namespace game
