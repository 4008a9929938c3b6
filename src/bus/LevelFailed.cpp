#include "bus/LevelFailed.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "state/LevelSignals.h"

namespace game {

void LevelFailed::OnCollisionEnter(engine::Collider& other) {
  if (other.GetObject().CompareTag("Items")) FailLevel();
}

void LevelFailed::OnTriggerEnter(engine::Collider& other) {
  const engine::Object& touched = other.GetObject();
  if (touched.CompareTag("Player") || touched.CompareTag("Items")) FailLevel();
}

void LevelFailed::FailLevel() {
  if (LevelSignals* level = LevelSignals::Find(GetEngine())) level->LevelFailed(FailCause::Hazard);
}

}  // namespace game
