#pragma once
// One engine's objects: the scene's roots and the roots kept across loads, creating, destroying,
// finding and visiting them, and the scenes that fill the tree, loaded by name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Observer.h"
#include "platform/core/Scenes.h"

namespace engine {

class Engine;
class Scheduler;
class TransformWatcher;

class SceneTree {
 public:
  /// `engine` is what the objects and the scene builders are handed; `observer` is the owner's
  /// own observer pointer, read at each report (see PlayerPrefs).
  SceneTree(Engine& engine, Scheduler& schedule, Observer* const& observer, SceneLoadListener& listener);
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;
  ~SceneTree();

  Engine& GetEngine() const { return engine_; }
  Scheduler& Schedule() const { return schedule_; }

  // Objects.
  Object& CreateObject(std::string name, Object* parent = nullptr);
  /// Takes effect at the end of the frame.
  void Destroy(Object& object);
  void DontDestroyOnLoad(Object& object);
  const std::vector<std::unique_ptr<Object>>& SceneRoots() const { return sceneRoots_; }
  const std::vector<std::unique_ptr<Object>>& KeptRoots() const { return keptRoots_; }
  /// First running object with this tag (scene first, then kept objects).
  Object* FindWithTag(std::string_view tag) const;
  /// First running object with this name.
  Object* Find(std::string_view name) const;
  /// Whether `object` is one that `VisitRunning` reaches: it and every ancestor running, under
  /// one of this tree's roots.
  bool Runs(const Object& object) const;
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    VisitRunning([&](Object& object) {
      if (!found) found = object.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  /// Visits running objects depth first; stops when the visitor returns false.
  void VisitRunning(const std::function<bool(Object&)>& visitor) const;
  /// Visits every object, running or not.
  void VisitAll(const std::function<void(Object&)>& visitor) const;
  /// Frees every object without running a hook (the engine's teardown).
  void Clear();

  // Scenes.
  SceneRegistry& Scenes() { return scenes_; }
  /// Replaces the scene at the end of this frame; false (and an error event) for an unknown name.
  bool LoadScene(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  /// Builds and activates a scene at once (start-up and tests); false on failure.
  bool LoadSceneNow(std::string_view name);
  const std::string& ActiveSceneName() const { return activeScene_; }
  bool Building() const { return building_; }
  /// Destroys take effect, then a requested scene load, then the background load moves on.
  void EndOfFrame();

  /// Who is told of moved transforms that carry colliders (the physics).
  TransformWatcher* GetTransformWatcher() const { return transformWatcher_; }
  void SetTransformWatcher(TransformWatcher* watcher) { transformWatcher_ = watcher; }

  // Called by objects and transforms.
  void OnObjectActiveChanged(const Object& object, bool active);
  /// Moves an object under a new parent (nullptr: the scene root).
  void Reparent(Object& object, Object* newParent);

 private:
  void ApplyDestroys();
  void FreeObject(std::unique_ptr<Object> object);
  void AdvanceAsyncLoad();
  bool ReplaceScene(const std::string& name);
  void ReportError(std::string_view text) { observer_->OnError(text); }

  Engine& engine_;
  Scheduler& schedule_;
  Observer* const& observer_;
  SceneLoadListener& listener_;
  TransformWatcher* transformWatcher_ = nullptr;
  std::vector<std::unique_ptr<Object>> sceneRoots_;
  std::vector<std::unique_ptr<Object>> keptRoots_;
  std::vector<std::unique_ptr<Object>>* createInto_ = &sceneRoots_;
  std::vector<Handle<Object>> destroyQueue_;
  SceneRegistry scenes_;
  std::string pendingScene_;
  bool sceneLoadPending_ = false;
  std::shared_ptr<AsyncOperation> asyncLoad_;
  std::string activeScene_;
  bool building_ = false;
};

}  // namespace engine
