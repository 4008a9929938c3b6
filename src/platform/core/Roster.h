#pragma once
// The components of one class that an engine holds, so that asking for "the running one" does
// not walk the whole tree when none runs yet (a level switched on before its bus). A component
// joins when it is attached to its object (`Component::OnAttached`); the roster forgets it once
// its object is freed. The answer is always the tree's own (`SceneTree::FindObjectOfType`): the
// roster only saves the walk when at most one member runs.

#include <algorithm>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/SceneTree.h"

namespace engine {

template <class T>
class Roster {
 public:
  void Join(T& component) {
    std::erase_if(members_, [](const Handle<T>& member) { return !member; });
    members_.emplace_back(&component);
  }

  /// What `tree.FindObjectOfType<T>()` finds: the first running object's T, or nullptr.
  T* FirstRunning(const SceneTree& tree) const {
    T* only = nullptr;
    int running = 0;
    for (const Handle<T>& member : members_)
      if (T* component = member.Get(); component && tree.Runs(component->GetObject())) only = component, ++running;
    // Two running objects (or two on one object): which comes first is the tree's order.
    return running <= 1 ? only : tree.FindObjectOfType<T>();
  }

 private:
  std::vector<Handle<T>> members_;
};

}  // namespace engine
