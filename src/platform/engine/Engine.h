#pragma once
// The runtime the game runs on, in three parts: the object tree and its scenes (`Tree()`), the
// frame clock with what it schedules (`Schedule()`), and the services every component reaches
// through its object (`Services`, whose calls the engine answers itself). `Frame` runs one frame
// of the contract the game relies on.

#include <functional>
#include <string>

#include "platform/core/SceneTree.h"
#include "platform/core/Scheduler.h"
#include "platform/engine/Services.h"

namespace engine {

class Engine : public Services, private SceneLoadListener {
 public:
  explicit Engine(EngineSettings settings = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  /// Runs one frame of `realSeconds` of real time.
  void Frame(float realSeconds);
  /// Called between late updates and the end of the frame (the desktop draws there).
  void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

  SceneTree& Tree() { return tree_; }
  const SceneTree& Tree() const { return tree_; }
  Scheduler& Schedule() { return schedule_; }
  const Scheduler& Schedule() const { return schedule_; }

 private:
  void RunPhysicsSteps();
  void OnSceneBuilding() override;
  void OnSceneActivating(const std::string& name) override;

  Scheduler schedule_;
  SceneTree tree_;
  std::function<void()> renderHook_;
};

}  // namespace engine
