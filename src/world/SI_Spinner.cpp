#include "world/SI_Spinner.h"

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

}  // namespace game
