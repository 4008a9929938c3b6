/*
 * Runs an engine's clock and what is timed by it: starts, frame hooks, coroutines and delayed
 * calls. A behaviour that begins running joins one list per hook it names, and its hooks are
 * skipped until its single Start has been called. Game code called from these walks may start,
 * stop or queue more, so entries are blanked while a list is walked and the gaps closed outside
 * the walk. Coroutines and calls fall due in game time, which SetTimeScale can slow or halt.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {
// A frame hook's list is the index of its `FrameHook` bit.
constexpr size_t kFixedUpdateList = 0, kUpdateList = 1, kLateUpdateList = 2;
static_assert(kFixedUpdateHook == 1u << kFixedUpdateList && kUpdateHook == 1u << kUpdateList &&
              kLateUpdateHook == 1u << kLateUpdateList);
}  // namespace

Scheduler::Scheduler(Observer* const& observer) : observer_(observer) {
  for (HookList& list : running_) list.behaviours.reserve(1024);
  pendingStarts_.reserve(256);
  startScratch_.reserve(256);
  sequences_.reserve(64);
  calls_.reserve(64);
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  for (Sequence& sequence : sequences_)
    if (sequence.coroutine) sequence.coroutine.destroy();
  sequences_.clear();
  calls_.clear();
}

void Scheduler::SetTimeScale(float scale) {
  if (!(scale >= 0)) scale = 0;  // also NaN, which would stop every wait for good
  // Compared after the clamp: at scale 0, a call with -1 changes and reports nothing.
  if (scale == time_.timeScale) return;
  time_.timeScale = scale;
  observer_->OnTimeScale(scale);
}

// ---- The frame's steps ------------------------------------------------------------------

void Scheduler::BeginFrame(float realSeconds) {
  ++time_.frameCount;
  time_.unscaledDeltaTime = realSeconds;
  time_.realTime += realSeconds;
}

void Scheduler::RunPendingStarts() {
  while (!pendingStarts_.empty()) {
    // Starts queued by a Start land in pendingStarts_, not in the list being walked, and the outer
    // loop runs them in this same call.
    startScratch_.swap(pendingStarts_);
    for (Behaviour* behaviour : startScratch_) {
      if (!behaviour) continue;
      behaviour->startPending_ = false;
      if (!behaviour->Running() || behaviour->started_) continue;
      // Set before Start, so a behaviour switched off and on inside it is not queued again.
      behaviour->started_ = true;
      behaviour->Start();
    }
    startScratch_.clear();
  }
}

void Scheduler::AdvanceGameTime() {
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.physicsBacklog += time_.deltaTime;
  // Kept aside because each physics step overwrites deltaTime; EndPhysicsStep puts it back.
  frameDeltaTime_ = time_.deltaTime;
}

bool Scheduler::BeginPhysicsStep() {
  constexpr double kStep = Time::kFixedDeltaTime;
  constexpr double kSlack = 1e-9;  // absorbs rounding in the accumulated frame times
  // A backlog of 2.5 steps gives two steps and leaves half a step for later frames. One short by
  // 5e-10 still counts as a full step, and the tiny negative left over is reset to 0 here.
  if (time_.physicsBacklog + kSlack < kStep) {
    if (time_.physicsBacklog < 0) time_.physicsBacklog = 0;
    return false;
  }
  time_.physicsBacklog -= kStep;
  time_.inPhysicsStep = true;
  time_.deltaTime = Time::kFixedDeltaTime;
  return true;
}

void Scheduler::RunFixedUpdates() {
  ForEachRunning(kFixedUpdateList, [](Behaviour& b) { b.FixedUpdate(); });
}

void Scheduler::EndPhysicsStep() {
  time_.inPhysicsStep = false;
  time_.deltaTime = frameDeltaTime_;
}

void Scheduler::RunUpdates() {
  ForEachRunning(kUpdateList, [](Behaviour& b) { b.Update(); });
}

void Scheduler::RunLateUpdates() {
  ForEachRunning(kLateUpdateList, [](Behaviour& b) { b.LateUpdate(); });
}

// ---- The running behaviours' hook lists -------------------------------------------------

template <class Hook>
void Scheduler::ForEachRunning(size_t list, Hook hook) {
  // Gaps close before the walk, since shifting entries during it would make the index skip some.
  CompactRunning(list);
  std::vector<Behaviour*>& behaviours = running_[list].behaviours;
  // Behaviours that begin running during the walk wait for the next one.
  const size_t count = behaviours.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = behaviours[i];
    if (behaviour && behaviour->started_) hook(*behaviour);
  }
}

void Scheduler::CompactRunning(size_t list) {
  HookList& running = running_[list];
  if (!running.hasGaps) return;
  size_t kept = 0;
  for (Behaviour* behaviour : running.behaviours) {
    if (!behaviour) continue;
    // The slot must follow the move, or stopping could not find the entry: in [A, gap, C], C goes
    // from slot 2 to slot 1.
    behaviour->slots_[list] = kept;
    running.behaviours[kept++] = behaviour;
  }
  running.behaviours.resize(kept);
  running.hasGaps = false;
}

void Scheduler::OnBehaviourStartsRunning(Behaviour& behaviour) {
  behaviour.hooks_ = behaviour.FrameHooks();
  for (size_t list = 0; list < kFrameHookCount; ++list) {
    if (!(behaviour.hooks_ & (1u << list))) continue;
    behaviour.slots_[list] = running_[list].behaviours.size();
    running_[list].behaviours.push_back(&behaviour);
  }
  if (!behaviour.started_ && !behaviour.startPending_) {
    behaviour.startPending_ = true;
    pendingStarts_.push_back(&behaviour);
  }
}

void Scheduler::OnBehaviourStopsRunning(Behaviour& behaviour) {
  for (size_t list = 0; list < kFrameHookCount; ++list) {
    std::vector<Behaviour*>& behaviours = running_[list].behaviours;
    const size_t slot = behaviour.slots_[list];
    if (!(behaviour.hooks_ & (1u << list)) || slot >= behaviours.size() || behaviours[slot] != &behaviour) continue;
    behaviours[slot] = nullptr;
    running_[list].hasGaps = true;
  }
  behaviour.hooks_ = 0;
  if (behaviour.startPending_) {
    behaviour.startPending_ = false;
    // Blanked rather than erased, because RunPendingStarts may be walking startScratch_ at this
    // moment.
    for (Behaviour*& pending : pendingStarts_)
      if (pending == &behaviour) pending = nullptr;
    for (Behaviour*& pending : startScratch_)
      if (pending == &behaviour) pending = nullptr;
  }
}

// ---- Timed sequences and delayed calls --------------------------------------------------

void Scheduler::StartSequence(Behaviour& owner, Task task) {
  // Once released from the Task, the coroutine must be stored or destroyed on each path below.
  Task::Handle coroutine = task.Release();
  if (!coroutine) return;
  Object& object = owner.GetObject();
  if (!object.ActiveInHierarchy()) {
    coroutine.destroy();
    ReportError("a timed sequence of " + std::string(owner.ClassName()) + " on '" + object.Path() +
                "' was not started: its object does not run");
    return;
  }
  coroutine.promise().clock = &time_;
  Sequence sequence{Handle<Object>(&object), object.runEpoch_, coroutine};
  // The body runs up to its first wait before this returns, and is stored only if more of it is
  // left.
  if (ResumeSequence(sequence)) sequences_.push_back(sequence);
}

/// Resumes once; false when the sequence has ended (and was freed).
bool Scheduler::ResumeSequence(Sequence& sequence) {
  Task::Handle coroutine = sequence.coroutine;
  coroutine.resume();
  if (coroutine.promise().failed) ReportError("a timed sequence failed and was stopped");
  if (!coroutine.done() && !coroutine.promise().failed) return true;
  // The caller's copy of the handle is dead from here on and must be dropped or cleared.
  coroutine.destroy();
  return false;
}

void Scheduler::RunDueSequences() {
  size_t count = sequences_.size();
  bool ended = false;
  for (size_t i = 0; i < count; ++i) {
    // A copy, since the resumed body may start another sequence and reallocate the vector.
    Sequence sequence = sequences_[i];
    Object* owner = sequence.owner.Get();
    // An active owner is not enough: its epoch must still be the one noted when the sequence
    // started.
    bool ownerRuns = owner && owner->ActiveInHierarchy() && owner->runEpoch_ == sequence.ownerEpoch;
    if (!ownerRuns) {
      sequence.coroutine.destroy();
      sequences_[i].coroutine = {};
      ended = true;
      continue;
    }
    const auto& promise = sequence.coroutine.promise();
    if (time_.frameCount < promise.resumeNotBeforeFrame || time_.time < promise.resumeAtGameTime) continue;
    if (!ResumeSequence(sequence)) {
      sequences_[i].coroutine = {};
      ended = true;
    }
  }
  if (ended)
    sequences_.erase(
        std::remove_if(sequences_.begin(), sequences_.end(), [](const Sequence& s) { return !s.coroutine; }),
        sequences_.end());
}

void Scheduler::Invoke(Behaviour& owner, std::function<void()> call, float delaySeconds, float repeatSeconds) {
  // Due times are absolute game time, and a negative delay counts as none. At time 10, a delay of
  // 2 and a repeat of 0.5 fall due at 12, then 12.5.
  calls_.push_back(DelayedCall{Handle<Object>(&owner.GetObject()), &owner, std::move(call),
                               time_.time + std::max(0.0f, delaySeconds), repeatSeconds, false});
}

void Scheduler::CancelInvokes(const Behaviour& owner) {
  // Only marked, as this may be called from inside RunDueCalls, which removes the entries after
  // its walk.
  for (DelayedCall& call : calls_)
    if (call.behaviour == &owner) call.cancelled = true;
}

void Scheduler::RunDueCalls() {
  size_t count = calls_.size();
  bool ended = false;
  for (size_t i = 0; i < count; ++i) {
    // Unlike a sequence, a call needs its owner object to exist, not to be active.
    if (calls_[i].cancelled || !calls_[i].owner) {
      calls_[i].cancelled = true;
      ended = true;
      continue;
    }
    if (time_.time < calls_[i].dueAt) continue;
    // Moved out so that the function being run survives a reallocation of calls_.
    std::function<void()> call = std::move(calls_[i].call);
    call();
    // The call may have queued more calls or cancelled this one.
    DelayedCall& entry = calls_[i];
    if (entry.repeatSeconds > 0 && !entry.cancelled && entry.owner) {
      entry.call = std::move(call);
      // Counted from the due time, not from now, so lateness does not add up: due at 12 and run at
      // 12.03, a repeat of 0.5 is next due at 12.5.
      entry.dueAt += entry.repeatSeconds;
    } else {
      entry.cancelled = true;
      ended = true;
    }
  }
  if (ended)
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return c.cancelled; }),
                 calls_.end());
}

}  // namespace engine
