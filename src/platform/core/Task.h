#pragma once
// Timed sequences as coroutines:
//   engine::Task Door() { co_await engine::WaitSeconds{0.5f}; ... }
// Waits count game time (scaled by the global time scale); WaitFrame resumes next frame.
// Consecutive waits count from the previous wait's due time, not from the frame that ended
// it, so a sequence keeps its schedule at any frame rate.

#include <utility>

#include "platform/core/Coroutine.h"

namespace engine {

struct Time;

class Task {
 public:
  struct promise_type {
    const Time* clock = nullptr;  ///< the scheduler's, set when the sequence starts
    double resumeAtGameTime = 0;  ///< seconds of game time
    long resumeNotBeforeFrame = 0;
    /// Due time of the last wait; a wait counts from here, or from now when unset.
    double scheduleAt = 0;
    bool onSchedule = false;
    bool failed = false;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failed = true; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle handle) : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Wait this many seconds of game time; resumes in a later frame, never the current one.
struct WaitSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

/// Wait until the next frame.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
