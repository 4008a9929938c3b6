#include "platform/core/Task.h"

#include "platform/core/Engine.h"

namespace engine {

void WaitSeconds::await_suspend(Task::Handle handle) const noexcept {
  auto& promise = handle.promise();
  promise.resumeAtGameTime = promise.engine->GameTime() + seconds;
  promise.resumeNotBeforeFrame = promise.engine->FrameCount() + 1;
}

void WaitFrame::await_suspend(Task::Handle handle) const noexcept {
  auto& promise = handle.promise();
  promise.resumeAtGameTime = 0;
  promise.resumeNotBeforeFrame = promise.engine->FrameCount() + 1;
}

}  // namespace engine
