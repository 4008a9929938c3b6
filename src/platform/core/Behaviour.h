#pragma once

#include <cstddef>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace engine {

class Collider;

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
  friend class Engine;
  bool awoken_ = false;
  bool started_ = false;
  bool startPending_ = false;
  size_t slot_ = 0;  ///< index in the engine's running list while running
};

}  // namespace engine
