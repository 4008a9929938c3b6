#include "platform/core/Behaviour.h"

#include "platform/core/SceneTree.h"
#include "platform/core/Scheduler.h"

namespace engine {

namespace {
Scheduler& Schedule(const Behaviour& behaviour) { return behaviour.GetObject().Tree().Schedule(); }
}  // namespace

void Behaviour::OnObjectFirstRuns() {
  if (awoken_) return;
  awoken_ = true;
  Awake();
}

void Behaviour::OnStartRunning() {
  OnObjectFirstRuns();
  if (!Running()) return;  // Awake may have switched it off again
  Schedule(*this).OnBehaviourStartsRunning(*this);
  OnEnable();
}

void Behaviour::OnStopRunning() {
  Schedule(*this).OnBehaviourStopsRunning(*this);
  OnDisable();
}

void Behaviour::OnObjectDestroyed() {
  CancelInvokes();
  if (awoken_) OnDestroy();
}

void Behaviour::StartSequence(Task task) { Schedule(*this).StartSequence(*this, std::move(task)); }

void Behaviour::Invoke(std::function<void()> call, float delaySeconds, float repeatSeconds) {
  Schedule(*this).Invoke(*this, std::move(call), delaySeconds, repeatSeconds);
}

void Behaviour::CancelInvokes() { Schedule(*this).CancelInvokes(*this); }

}  // namespace engine
