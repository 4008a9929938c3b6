#pragma once
// The slot of a once-per-scene component, kept in its engine's instance slots. A slot naming an
// object destroyed by a scene load reads as empty; a lookup then searches the engine for the
// first running instance and remembers it; a class with a roster is looked up in it instead.

#include "platform/core/Handle.h"
#include "platform/core/Roster.h"
#include "platform/engine/Engine.h"

namespace game {

template <class T>
class SceneSlot {
 public:
  explicit SceneSlot(engine::Engine& engine) : engine_(engine), slot_(engine.Instances().Of<T>()) {}

  T* Get() const { return slot_.Get(); }
  bool Holds(const T* component) const { return slot_.Get() == component; }

  /// The live instance, or the first running one of the engine.
  T* Lookup() {
    if (T* live = slot_.Get()) return live;
    T* found = engine_.Tree().template FindObjectOfType<T>();
    slot_ = found;
    return found;
  }
  /// The same, from the class's roster: no walk of the tree while nothing runs.
  T* Lookup(const engine::Roster<T>& roster) {
    if (T* live = slot_.Get()) return live;
    T* found = roster.FirstRunning(engine_.Tree());
    slot_ = found;
    return found;
  }
  void Store(T& component) { slot_ = &component; }

 private:
  engine::Engine& engine_;
  engine::Handle<T>& slot_;
};

}  // namespace game
