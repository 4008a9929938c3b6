#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

namespace engine {

void Behaviour::OnObjectFirstRuns() {
  if (awoken_) return;
  awoken_ = true;
  Awake();
}

void Behaviour::OnStartRunning() {
  OnObjectFirstRuns();
  if (!Running()) return;  // Awake may have switched it off again
  GetEngine().OnBehaviourStartsRunning(*this);
  OnEnable();
}

void Behaviour::OnStopRunning() {
  GetEngine().OnBehaviourStopsRunning(*this);
  OnDisable();
}

void Behaviour::OnObjectDestroyed() {
  CancelInvokes();
  if (awoken_) OnDestroy();
}

void Behaviour::StartSequence(Task task) { GetEngine().StartSequence(*this, std::move(task)); }

void Behaviour::Invoke(std::function<void()> call, float delaySeconds, float repeatSeconds) {
  GetEngine().Invoke(*this, std::move(call), delaySeconds, repeatSeconds);
}

void Behaviour::CancelInvokes() { GetEngine().CancelInvokes(*this); }

}  // namespace engine
