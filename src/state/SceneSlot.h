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
    return Remember(engine_.Tree().template FindObjectOfType<T>());
  }
  /// The same, from the class's roster: no walk of the tree while nothing runs.
  T* Lookup(const engine::Roster<T>& roster) {
    if (T* live = slot_.Get()) return live;
    return Remember(roster.FirstRunning(engine_.Tree()));
  }
  void Store(T& component) { slot_ = &component; }

 private:
  T* Remember(T* found) {
    slot_ = found;
    return found;
  }

  engine::Engine& engine_;
  engine::Handle<T>& slot_;
};

}  // namespace game
