#pragma once

#include <cstddef>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace engine {

class Collider;

/// The hooks called every frame or physics step. A behaviour names those it has work in, and
/// the engine walks only the behaviours that named a hook when it calls that hook.
enum FrameHook : unsigned {
  kFixedUpdateHook = 1u << 0,
  kUpdateHook = 1u << 1,
  kLateUpdateHook = 1u << 2,
  kEveryFrameHook = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};
inline constexpr size_t kFrameHookCount = 3;

/// A component with the game's hooks. The engine calls them in this order within a frame:
/// pending starts, fixed updates and physics messages per physics step, updates, due timed
/// sequences and delayed calls, late updates, then end-of-frame destroys.
class Behaviour : public Component {
 public:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collider&) {}
  virtual void OnDestroy() {}
  /// The frame hooks this behaviour has work in (`FrameHook` bits), read when it starts running:
  /// a behaviour that only answers messages returns 0 and costs the frame nothing.
  virtual unsigned FrameHooks() const { return kEveryFrameHook; }

  /// Starts a timed sequence: its first segment runs before this returns. It stops when this
  /// behaviour's object stops running or is destroyed, not when the behaviour is disabled.
  void StartSequence(Task task);
  /// Calls `call` after `delaySeconds` of game time, then every `repeatSeconds` when positive.
  void Invoke(std::function<void()> call, float delaySeconds, float repeatSeconds = -1);
  void CancelInvokes();

  bool Started() const { return started_; }

 protected:
  void OnObjectFirstRuns() override;
  void OnStartRunning() override;
  void OnStopRunning() override;
  void OnObjectDestroyed() override;

 private:
  friend class Scheduler;
  bool awoken_ = false;
  bool started_ = false;
  bool startPending_ = false;
  size_t slots_[kFrameHookCount] = {};  ///< index in each frame hook's running list while in it
  unsigned hooks_ = 0;                  ///< the lists it is in, `FrameHooks()` when it began running
};

}  // namespace engine
