#include "platform/core/Task.h"

#include "platform/core/Time.h"

namespace engine {

void WaitSeconds::await_suspend(Task::Handle handle) const noexcept {
  auto& promise = handle.promise();
  const double from = promise.onSchedule ? promise.scheduleAt : promise.clock->time;
  promise.resumeAtGameTime = from + seconds;
  promise.scheduleAt = promise.resumeAtGameTime;
  promise.onSchedule = true;
  promise.resumeNotBeforeFrame = promise.clock->frameCount + 1;
}

void WaitFrame::await_suspend(Task::Handle handle) const noexcept {
  auto& promise = handle.promise();
  promise.resumeAtGameTime = 0;
  promise.onSchedule = false;  // the next wait counts from the frame this one ends in
  promise.resumeNotBeforeFrame = promise.clock->frameCount + 1;
}

}  // namespace engine
