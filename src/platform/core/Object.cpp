#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/SceneTree.h"

namespace engine {

Object::Object(SceneTree& tree, std::string name)
    : tree_(tree),
      engine_(tree.GetEngine()),
      name_(std::move(name)),
      transform_(*this),
      alive_(std::allocate_shared<const bool>(PoolAllocator<bool>(), true)) {}

Object::~Object() = default;

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (live_) tree_.OnObjectActiveChanged(*this, active);
  RefreshHierarchyFlags(parent_ ? parent_->activeInHierarchy_ : true);
  SyncComponents();
}

bool Object::RefreshHierarchyFlags(bool parentRuns) {
  const bool runs = parentRuns && activeSelf_ && live_;
  if (runs == activeInHierarchy_) return false;
  if (activeInHierarchy_) ++runEpoch_;
  activeInHierarchy_ = runs;
  syncPending_ = true;
  for (auto& child : children_) child->RefreshHierarchyFlags(runs);
  return true;
}

void Object::MarkSubtreeSyncPending() {
  syncPending_ = true;
  for (auto& child : children_) child->MarkSubtreeSyncPending();
}

// A large scene is switched on a level or a world at a time; walking the whole tree for each
// switch made a load walk its tens of thousands of objects several times over.
void Object::SyncComponents() {
  if (!syncPending_) return;
  // Cleared first: a hook below may change something here again, and then marks it anew.
  syncPending_ = false;
  if (activeInHierarchy_ && !firstRunDone_) {
    firstRunDone_ = true;
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnObjectFirstRuns();
  }
  // Hooks may switch things on and off; the index loops tolerate lists that grow.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->SyncRunning();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->SyncComponents();
}

void Object::StopEverything() {
  for (auto& child : children_) child->StopEverything();
  if (activeInHierarchy_) ++runEpoch_;
  activeInHierarchy_ = false;
  for (auto& component : components_) component->SyncRunning();
}

Object* Object::FindChild(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

std::string Object::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

void Object::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component& attached = *component;
  components_.push_back(std::move(component));
  attached.OnAttached();
  if (firstRunDone_) attached.OnObjectFirstRuns();
  attached.SyncRunning();
}

std::unique_ptr<Object> Object::DetachChild(Object& child) {
  auto found = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (found == children_.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*found);
  children_.erase(found);
  owned->parent_ = nullptr;
  return owned;
}

void Object::AdoptChild(std::unique_ptr<Object> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

}  // namespace engine
