#include "bus/LevelFailed.h"

#include "level/LevelControlling.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

namespace game {

void LevelFailed::OnCollisionEnter(engine::Collider& other) {
  if (other.GetObject().CompareTag("Items")) FailLevel();
}

void LevelFailed::OnTriggerEnter(engine::Collider& other) {
  const engine::Object& touched = other.GetObject();
  if (touched.CompareTag("Player") || touched.CompareTag("Items")) FailLevel();
}

void LevelFailed::FailLevel() {
  if (LevelControlling* level = LevelControlling::Instance(GetEngine())) level->LevelFailed();
}

}  // namespace game
