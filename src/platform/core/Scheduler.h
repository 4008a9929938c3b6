#pragma once
// When things run: the frame clock, the running behaviours' frame hooks in the order they began
// running, timed sequences and delayed calls. The engine's frame calls the steps in the order of
// its contract; the scheduler knows no service beyond the observer it reports to.

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Observer.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"

namespace engine {

class Scheduler {
 public:
  /// `observer` is the owner's own observer pointer, read at each report (see PlayerPrefs).
  explicit Scheduler(Observer* const& observer);
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // The clock.
  const Time& GetTime() const { return time_; }
  /// Puts the clock where another engine's was (a replay starts where its run started).
  void RestoreClock(const Time& time) { time_ = time; }
  float TimeScale() const { return time_.timeScale; }
  void SetTimeScale(float scale);
  float DeltaTime() const { return time_.deltaTime; }
  double GameTime() const { return time_.time; }
  long FrameCount() const { return time_.frameCount; }
  /// Real seconds since start; audio plays in real time.
  double RealTime() const { return time_.realTime; }

  // Timed sequences and delayed calls.
  void StartSequence(Behaviour& owner, Task task);
  void Invoke(Behaviour& owner, std::function<void()> call, float delaySeconds, float repeatSeconds);
  void CancelInvokes(const Behaviour& owner);
  size_t RunningSequenceCount() const { return sequences_.size(); }
  /// Ends every sequence and call at once (the engine's teardown, before its objects go).
  void Clear();

  // The frame's steps, in the order the engine's frame calls them.
  /// Counts a frame of `realSeconds` (already capped) of real time.
  void BeginFrame(float realSeconds);
  void RunPendingStarts();
  /// Turns the frame's real time into game time owed to the physics.
  void AdvanceGameTime();
  /// Whether the owed game time holds one more physics step; if so, the step has begun.
  bool BeginPhysicsStep();
  void RunFixedUpdates();
  void EndPhysicsStep();
  void RunUpdates();
  void RunDueSequences();
  void RunDueCalls();
  void RunLateUpdates();

  // Called by behaviours.
  void OnBehaviourStartsRunning(Behaviour& behaviour);
  void OnBehaviourStopsRunning(Behaviour& behaviour);

 private:
  struct Sequence {
    Handle<Object> owner;
    unsigned ownerEpoch = 0;
    Task::Handle coroutine;
  };
  struct DelayedCall {
    Handle<Object> owner;
    const Behaviour* behaviour = nullptr;
    std::function<void()> call;
    double dueAt = 0;
    float repeatSeconds = -1;
    bool cancelled = false;
  };
  /// The running behaviours that named one frame hook, in the order they began running; a
  /// behaviour that stops leaves a gap, closed before the next walk.
  struct HookList {
    std::vector<Behaviour*> behaviours;
    bool hasGaps = false;
  };

  template <class Hook>
  void ForEachRunning(size_t list, Hook hook);
  void CompactRunning(size_t list);
  bool ResumeSequence(Sequence& sequence);
  void ReportError(std::string_view text) { observer_->OnError(text); }

  Observer* const& observer_;
  Time time_;
  float frameDeltaTime_ = 0;           ///< game seconds of the frame, put back after the physics steps
  HookList running_[kFrameHookCount];  ///< by `FrameHook` bit: fixed updates, updates, late updates
  std::vector<Behaviour*> pendingStarts_;
  std::vector<Behaviour*> startScratch_;
  std::vector<Sequence> sequences_;
  std::vector<DelayedCall> calls_;
};

}  // namespace engine
