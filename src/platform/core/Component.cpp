#include "platform/core/Component.h"

#include "platform/core/Object.h"

namespace engine {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
Engine& Component::GetEngine() const { return owner_->GetEngine(); }
const AliveToken& Component::GetAliveToken() const { return owner_->GetAliveToken(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SyncRunning();
}

void Component::SyncRunning() {
  bool shouldRun = enabled_ && owner_->ActiveInHierarchy() && !owner_->DestroyRequested();
  if (shouldRun == running_) return;
  running_ = shouldRun;
  if (shouldRun)
    OnStartRunning();
  else
    OnStopRunning();
}

}  // namespace engine
