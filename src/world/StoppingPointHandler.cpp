#include "world/StoppingPointHandler.h"

#include <array>

#include "platform/core/Object.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

namespace game {

engine::Handle<StoppingPointHandler>& StoppingPointHandler::instance(engine::Engine& engine) {
  return engine.Instances().Of<StoppingPointHandler>();
}

void StoppingPointHandler::Start() {
  instance(GetEngine()) = this;
  entered = false;
}

void StoppingPointHandler::WheelRotationEnableDisable(bool wheelState) {
  for (const auto& wheel : wheelRot)
    if (HeliFanRotation* spinner = wheel.Get()) spinner->SetEnabled(wheelState);
}

void StoppingPointHandler::OnTriggerStay(engine::Collider& other) {
  if (!other.GetObject().CompareTag("Player")) return;
  entered = true;
  WheelRotationEnableDisable(false);
  if (WayPointHandler* mover = wph.Get()) mover->SetEnabled(false);
}

void StoppingPointHandler::OnTriggerExit(engine::Collider& other) {
  if (!other.GetObject().CompareTag("Player")) return;
  entered = false;
  StartSequence(ResumeAfterDelay());
}

engine::Task StoppingPointHandler::ResumeAfterDelay() {
  // Runs to its end even if the bus came back meanwhile: the next stay step halts again.
  co_await engine::WaitSeconds{kResumeDelaySeconds};
  if (WayPointHandler* mover = wph.Get()) mover->SetEnabled(true);
  WheelRotationEnableDisable(true);
}

}  // namespace game
