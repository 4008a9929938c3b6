#pragma once
// The runtime the game runs on, in three parts: the object tree and its scenes (`Tree()`), the
// frame clock with what it schedules (`Schedule()`), and the services every component reaches
// through its object (`Services`, whose calls the engine answers itself). `Frame` runs one frame
// of the contract the game relies on.

#include <functional>
#include <string>
#include <utility>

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

  // Until the call sites name the part they use.
#define BUS_GAME_FORWARD(part, name)         \
  template <class... A>                      \
  decltype(auto) name(A&&... a) {            \
    return part.name(std::forward<A>(a)...); \
  }                                          \
  template <class... A>                      \
  decltype(auto) name(A&&... a) const {      \
    return part.name(std::forward<A>(a)...); \
  }
  BUS_GAME_FORWARD(tree_, CreateObject)
  BUS_GAME_FORWARD(tree_, Destroy)
  BUS_GAME_FORWARD(tree_, DontDestroyOnLoad)
  BUS_GAME_FORWARD(tree_, SceneRoots)
  BUS_GAME_FORWARD(tree_, KeptRoots)
  BUS_GAME_FORWARD(tree_, FindWithTag)
  BUS_GAME_FORWARD(tree_, Find)
  BUS_GAME_FORWARD(tree_, VisitRunning)
  BUS_GAME_FORWARD(tree_, VisitAll)
  BUS_GAME_FORWARD(tree_, Scenes)
  BUS_GAME_FORWARD(tree_, LoadScene)
  BUS_GAME_FORWARD(tree_, LoadSceneAsync)
  BUS_GAME_FORWARD(tree_, LoadSceneNow)
  BUS_GAME_FORWARD(tree_, ActiveSceneName)
  BUS_GAME_FORWARD(tree_, Building)
  BUS_GAME_FORWARD(tree_, Reparent)
  BUS_GAME_FORWARD(tree_, GetTransformWatcher)
  BUS_GAME_FORWARD(tree_, OnObjectActiveChanged)
  BUS_GAME_FORWARD(schedule_, GetTime)
  BUS_GAME_FORWARD(schedule_, RestoreClock)
  BUS_GAME_FORWARD(schedule_, TimeScale)
  BUS_GAME_FORWARD(schedule_, SetTimeScale)
  BUS_GAME_FORWARD(schedule_, DeltaTime)
  BUS_GAME_FORWARD(schedule_, GameTime)
  BUS_GAME_FORWARD(schedule_, FrameCount)
  BUS_GAME_FORWARD(schedule_, RealTime)
  BUS_GAME_FORWARD(schedule_, StartSequence)
  BUS_GAME_FORWARD(schedule_, Invoke)
  BUS_GAME_FORWARD(schedule_, CancelInvokes)
  BUS_GAME_FORWARD(schedule_, RunningSequenceCount)
  BUS_GAME_FORWARD(schedule_, OnBehaviourStartsRunning)
  BUS_GAME_FORWARD(schedule_, OnBehaviourStopsRunning)
#undef BUS_GAME_FORWARD
  template <class T>
  T* FindObjectOfType() const {
    return tree_.FindObjectOfType<T>();
  }

 private:
  void RunPhysicsSteps();
  void OnSceneBuilding() override;
  void OnSceneActivating(const std::string& name) override;

  Scheduler schedule_;
  SceneTree tree_;
  std::function<void()> renderHook_;
};

}  // namespace engine
