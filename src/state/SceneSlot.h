#pragma once
// The static slot of a once-per-scene component. A slot naming an object destroyed by a scene
// load reads as empty; a lookup then searches the engine the last instance lived in.

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace game {

template <class T>
class SceneSlot {
 public:
  T* Get() const { return slot_.Get(); }
  bool Holds(const T* component) const { return slot_.Get() == component; }

  /// The live instance, or the first running one of the remembered engine.
  T* Lookup() {
    if (T* live = slot_.Get()) return live;
    if (!engine_) return nullptr;
    T* found = engine_->template FindObjectOfType<T>();
    slot_ = found;
    return found;
  }
  /// Same, searching `engine` when the slot is empty (a caller that lives in the scene).
  T* Lookup(engine::Engine& engine) {
    if (!slot_.Get()) engine_ = &engine;
    return Lookup();
  }
  void Store(T& component) {
    slot_ = &component;
    engine_ = &component.GetEngine();
  }
  /// Where later lookups search, also while the slot is empty.
  void Remember(engine::Engine& engine) { engine_ = &engine; }
  /// Called as an instance is freed: once nothing lives in the slot, the engine may be
  /// going away with it, so lookups stop searching it until the next instance registers.
  void OnInstanceFreed() {
    if (!slot_.Get()) engine_ = nullptr;
  }

 private:
  engine::Handle<T> slot_;
  engine::Engine* engine_ = nullptr;
};

}  // namespace game
