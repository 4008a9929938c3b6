#pragma once
// The runtime the game runs on: the scene tree, the frame loop, the clock, timed sequences,
// scene loads and the services every component reaches through its object.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FrameTap.h"
#include "platform/core/Handle.h"
#include "platform/core/Input.h"
#include "platform/core/InstanceSlots.h"
#include "platform/core/Object.h"
#include "platform/core/Observer.h"
#include "platform/core/Random.h"
#include "platform/core/Scenes.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"
#include "platform/ui/IconCatalogue.h"

namespace engine {

class AssetTable;
class Physics;
class PlayerPrefs;
class IntStore;
class AdsService;
class FocusNavigator;
class FileSharing;
class Material;

struct EngineSettings {
  uint64_t seed = 1;
  /// Where progress lives; the engine uses an in-memory store when none is given.
  IntStore* store = nullptr;
  Observer* observer = nullptr;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  /// Runs one frame of `realSeconds` of real time.
  void Frame(float realSeconds);
  /// Called between late updates and the end of the frame (the desktop draws there).
  void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

  // Clock.
  const Time& GetTime() const { return time_; }
  /// Puts the clock where another engine's was (a replay starts where its run started).
  void RestoreClock(const Time& time) { time_ = time; }
  float TimeScale() const { return time_.timeScale; }
  void SetTimeScale(float scale);
  float DeltaTime() const { return time_.deltaTime; }
  double GameTime() const { return time_.time; }
  long FrameCount() const { return time_.frameCount; }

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

  // Scenes.
  SceneRegistry& Scenes() { return scenes_; }
  /// Replaces the scene at the end of this frame; false (and an error event) for an unknown name.
  bool LoadScene(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  /// Builds and activates a scene at once (start-up and tests); false on failure.
  bool LoadSceneNow(std::string_view name);
  const std::string& ActiveSceneName() const { return activeScene_; }
  bool Building() const { return building_; }

  // Timed sequences and delayed calls.
  void StartSequence(Behaviour& owner, Task task);
  void Invoke(Behaviour& owner, std::function<void()> call, float delaySeconds, float repeatSeconds);
  void CancelInvokes(const Behaviour& owner);
  size_t RunningSequenceCount() const { return sequences_.size(); }

  // Services.
  Physics& GetPhysics() { return *physics_; }
  /// The engine's shared materials and clips by name.
  AssetTable& Assets() { return *assets_; }
  /// Who is told of moved transforms that carry colliders (the physics).
  TransformWatcher* GetTransformWatcher() const { return transformWatcher_; }
  PlayerPrefs& Prefs() { return *prefs_; }
  Observer& GetObserver() { return *observer_; }
  void SetObserver(Observer* observer);
  Random& GetRandom() { return random_; }
  Input& GetInput() { return input_; }
  const Input& GetInput() const { return input_; }
  /// The listener on frames, presses and scene changes (nullptr: none). Not owned.
  void SetFrameTap(FrameTap* tap) { tap_ = tap; }
  FrameTap* Tap() const { return tap_; }
  AdsService& Ads() { return *ads_; }
  /// Moving through the running screen's buttons without a pointer.
  FocusNavigator& Focus() { return *focus_; }
  /// The components the game reaches by class, one slot per class, this engine's own.
  InstanceSlots& Instances() { return instances_; }
  /// The look each sprite name stands for, as the content names them.
  IconCatalogue& Icons() { return icons_; }
  const IconCatalogue& Icons() const { return icons_; }

  // The outside world.
  void Log(std::string_view text);
  void LogError(std::string_view text);
  /// Reports a fault of the game's content or of a caller; never fatal.
  void ReportError(std::string_view text);
  void OpenUrl(std::string_view address);
  void SetUrlOpener(std::function<void(std::string_view)> opener) { urlOpener_ = std::move(opener); }
  /// How this front end shares a file the player asks to share; nullptr where it cannot.
  FileSharing* Sharing() const { return sharing_; }
  void SetSharing(FileSharing* sharing) { sharing_ = sharing; }
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  float ListenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);
  const Material* Skybox() const { return skybox_; }
  void SetSkybox(const Material* material) { skybox_ = material; }
  /// Real seconds since start; audio plays in real time.
  double RealTime() const { return time_.realTime; }

  // Called by the object tree.
  void OnBehaviourStartsRunning(Behaviour& behaviour);
  void OnBehaviourStopsRunning(Behaviour& behaviour);
  void OnObjectActiveChanged(const Object& object, bool active);
  /// Moves an object under a new parent (nullptr: the scene root).
  void Reparent(Object& object, Object* newParent);

 private:
  struct Sequence {
    Handle<Object> owner;
    unsigned ownerEpoch = 0;
    Task::Handle coroutine;
  };
  struct DelayedCall {
    Handle<Object> owner;
    const Behaviour* behaviour = nullptr;
    std::function<void()> call;
    double dueAt = 0;
    float repeatSeconds = -1;
    bool cancelled = false;
  };

  void RunPendingStarts();
  void RunPhysicsSteps();
  /// The running behaviours that named one frame hook, in the order they began running; a
  /// behaviour that stops leaves a gap, closed before the next walk.
  struct HookList {
    std::vector<Behaviour*> behaviours;
    bool hasGaps = false;
  };

  template <class Hook>
  void ForEachRunning(size_t list, Hook hook);
  void CompactRunning(size_t list);
  void RunDueSequences();
  void RunDueCalls();
  void EndOfFrame();
  void ApplyDestroys();
  void FreeObject(std::unique_ptr<Object> object);
  void AdvanceAsyncLoad();
  bool ReplaceScene(const std::string& name);
  bool ResumeSequence(Sequence& sequence);

  Time time_;
  std::vector<std::unique_ptr<Object>> sceneRoots_;
  std::vector<std::unique_ptr<Object>> keptRoots_;
  std::vector<std::unique_ptr<Object>>* createInto_ = &sceneRoots_;
  HookList running_[kFrameHookCount];  ///< by `FrameHook` bit: fixed updates, updates, late updates
  std::vector<Behaviour*> pendingStarts_;
  std::vector<Behaviour*> startScratch_;
  std::vector<Sequence> sequences_;
  std::vector<DelayedCall> calls_;
  std::vector<Handle<Object>> destroyQueue_;
  std::string pendingScene_;
  bool sceneLoadPending_ = false;
  std::shared_ptr<AsyncOperation> asyncLoad_;
  std::string activeScene_;
  bool building_ = false;

  SceneRegistry scenes_;
  std::unique_ptr<IntStore> ownStore_;
  std::unique_ptr<PlayerPrefs> prefs_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<AssetTable> assets_;
  TransformWatcher* transformWatcher_ = nullptr;
  std::unique_ptr<AdsService> ads_;
  std::unique_ptr<FocusNavigator> focus_;
  Observer silentObserver_;
  Observer* observer_ = &silentObserver_;
  Random random_;
  Input input_;
  InstanceSlots instances_;
  IconCatalogue icons_;
  std::function<void()> renderHook_;
  FrameTap* tap_ = nullptr;
  std::function<void(std::string_view)> urlOpener_;
  FileSharing* sharing_ = nullptr;
  bool quitRequested_ = false;
  float listenerVolume_ = 1;
  const Material* skybox_ = nullptr;
};

}  // namespace engine
