#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace engine {

class Engine;
class SceneTree;

/// A node of the scene tree: name, tag, active flag, transform, ordered children, components.
/// It runs when it and all its ancestors are active.
class Object : public PooledAllocation {
 public:
  Object(SceneTree& tree, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  Engine& GetEngine() const { return engine_; }
  SceneTree& Tree() const { return tree_; }
  const AliveToken& GetAliveToken() const { return alive_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Switching on runs the awake and enable hooks of what starts running before it returns.
  void SetActive(bool active);
  bool DestroyRequested() const { return destroyRequested_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Object* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Object& Child(size_t index) const { return *children_[index]; }
  Object* FindChild(std::string_view name) const;
  /// Object path from the scene root, '/'-separated.
  std::string Path() const;

  template <class T, class... Params>
  T& AddComponent(Params&&... params) {
    auto owned = std::make_unique<T>(std::forward<Params>(params)...);
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_)
      if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    return nullptr;
  }
  /// This object first, then its descendants that run, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (!includeInactive && !child->ActiveInHierarchy()) continue;
      if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* at = this; at; at = at->parent_)
      if (auto* found = at->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }

 private:
  friend class SceneTree;
  friend class Scheduler;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  /// Recomputes the cached hierarchy flag below here; returns whether anything changed.
  void RefreshHierarchyFlags(bool parentRuns);
  /// Brings every component's running state in line with the flags, depth first.
  void SyncComponents();
  void StopEverything();
  std::unique_ptr<Object> DetachChild(Object& child);
  void AdoptChild(std::unique_ptr<Object> child);

  SceneTree& tree_;
  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool live_ = false;  ///< false while its scene is still being built
  bool firstRunDone_ = false;
  bool destroyRequested_ = false;
  unsigned runEpoch_ = 0;  ///< counts the times it stopped running; ends its timed sequences
  Transform transform_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  AliveToken alive_;
};

}  // namespace engine
