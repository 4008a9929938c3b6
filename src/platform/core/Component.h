#pragma once

#include <string_view>

#include "platform/core/BlockPool.h"
#include "platform/core/Handle.h"
#include "platform/core/Operation.h"

namespace engine {

class Object;
class Transform;
class Engine;
class FieldWriter;

/// Something attached to an object. Its object owns it; it lives and dies with the object.
class Component : public PooledAllocation {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object& GetObject() const { return *owner_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;
  const AliveToken& GetAliveToken() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and its object runs.
  bool Running() const { return running_; }

  /// The class name that level data, scripts and dumps use.
  virtual std::string_view ClassName() const = 0;
  /// Whether this component belongs to the game itself (dumped by the runner).
  virtual bool IsGameComponent() const { return false; }
  virtual void Describe(FieldWriter&) const {}
  virtual CallResult Call(std::string_view /*operation*/, const Args& /*args*/) { return CallResult::UnknownOperation; }

 protected:
  /// The component was just attached to its object (before any other hook).
  virtual void OnAttached() {}
  /// The object became active in its hierarchy for the first time.
  virtual void OnObjectFirstRuns() {}
  virtual void OnStartRunning() {}
  virtual void OnStopRunning() {}
  /// The object is about to be freed (after OnStopRunning).
  virtual void OnObjectDestroyed() {}

 private:
  friend class Object;
  friend class SceneTree;
  void SyncRunning();

  Object* owner_ = nullptr;
  bool enabled_ = true;
  bool running_ = false;
};

}  // namespace engine
