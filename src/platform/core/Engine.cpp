#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/ads/AdsService.h"
#include "platform/assets/AssetTable.h"
#include "platform/physics/Physics.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/FocusNavigator.h"

namespace engine {

namespace {
// A frame hook's list is the index of its `FrameHook` bit.
constexpr size_t kFixedUpdateList = 0, kUpdateList = 1, kLateUpdateList = 2;
static_assert(kFixedUpdateHook == 1u << kFixedUpdateList && kUpdateHook == 1u << kUpdateList &&
              kLateUpdateHook == 1u << kLateUpdateList);

std::unique_ptr<Object> TakeFrom(std::vector<std::unique_ptr<Object>>& list, Object& object) {
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == &object; });
  if (found == list.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*found);
  list.erase(found);
  return owned;
}

void MarkLive(Object& object, bool live, void (*setter)(Object&, bool)) {
  setter(object, live);
  for (const auto& child : object.Children()) MarkLive(*child, live, setter);
}

bool VisitRunningTree(Object& object, const std::function<bool(Object&)>& visitor) {
  if (!object.ActiveInHierarchy()) return true;
  if (!visitor(object)) return false;
  for (size_t i = 0; i < object.ChildCount(); ++i)
    if (!VisitRunningTree(object.Child(i), visitor)) return false;
  return true;
}

void VisitTree(Object& object, const std::function<void(Object&)>& visitor) {
  visitor(object);
  for (size_t i = 0; i < object.ChildCount(); ++i) VisitTree(object.Child(i), visitor);
}
}  // namespace

Engine::Engine(EngineSettings settings) : random_(settings.seed) {
  if (settings.observer) observer_ = settings.observer;
  IntStore* store = settings.store;
  if (!store) {
    ownStore_ = std::make_unique<MemoryStore>();
    store = ownStore_.get();
  }
  prefs_ = std::make_unique<PlayerPrefs>(*store, observer_);
  physics_ = std::make_unique<Physics>();
  assets_ = std::make_unique<AssetTable>();
  transformWatcher_ = physics_.get();
  ads_ = std::make_unique<AdsService>(observer_);
  focus_ = std::make_unique<FocusNavigator>(*this);
  for (HookList& list : running_) list.behaviours.reserve(1024);
  pendingStarts_.reserve(256);
  startScratch_.reserve(256);
  sequences_.reserve(64);
  calls_.reserve(64);
  destroyQueue_.reserve(16);
}

Engine::~Engine() {
  for (Sequence& sequence : sequences_)
    if (sequence.coroutine) sequence.coroutine.destroy();
  sequences_.clear();
  calls_.clear();
  building_ = true;  // no hooks while tearing down
  sceneRoots_.clear();
  keptRoots_.clear();
}

void Engine::SetObserver(Observer* observer) { observer_ = observer ? observer : &silentObserver_; }

// ---- Frame loop -------------------------------------------------------------------------

void Engine::Frame(float realSeconds) {
  if (tap_) tap_->BeforeFrame(realSeconds);
  // A NaN frame would poison the clock for the rest of the run.
  float real = realSeconds > 0 ? std::min(realSeconds, Time::kMaxFrameSeconds) : 0.0f;
  ++time_.frameCount;
  time_.unscaledDeltaTime = real;
  time_.realTime += real;

  RunPendingStarts();
  time_.deltaTime = real * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.physicsBacklog += time_.deltaTime;
  RunPhysicsSteps();

  ads_->Tick(real);
  ForEachRunning(kUpdateList, [](Behaviour& b) { b.Update(); });
  RunDueSequences();
  RunDueCalls();
  ForEachRunning(kLateUpdateList, [](Behaviour& b) { b.LateUpdate(); });
  if (renderHook_) renderHook_();
  EndOfFrame();
  input_.EndFrame();
  if (tap_) tap_->AfterFrame();
}

void Engine::RunPendingStarts() {
  while (!pendingStarts_.empty()) {
    startScratch_.swap(pendingStarts_);
    for (Behaviour* behaviour : startScratch_) {
      if (!behaviour) continue;
      behaviour->startPending_ = false;
      if (!behaviour->Running() || behaviour->started_) continue;
      behaviour->started_ = true;
      behaviour->Start();
    }
    startScratch_.clear();
  }
}

void Engine::RunPhysicsSteps() {
  constexpr double kStep = Time::kFixedDeltaTime;
  constexpr double kSlack = 1e-9;  // absorbs rounding in the accumulated frame times
  float frameDelta = time_.deltaTime;
  while (time_.physicsBacklog + kSlack >= kStep) {
    time_.physicsBacklog -= kStep;
    time_.inPhysicsStep = true;
    time_.deltaTime = Time::kFixedDeltaTime;
    ForEachRunning(kFixedUpdateList, [](Behaviour& b) { b.FixedUpdate(); });
    physics_->Step(Time::kFixedDeltaTime);
    time_.inPhysicsStep = false;
    time_.deltaTime = frameDelta;
  }
  if (time_.physicsBacklog < 0) time_.physicsBacklog = 0;
}

template <class Hook>
void Engine::ForEachRunning(size_t list, Hook hook) {
  CompactRunning(list);
  std::vector<Behaviour*>& behaviours = running_[list].behaviours;
  // Behaviours that begin running during the walk wait for the next one.
  const size_t count = behaviours.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = behaviours[i];
    if (behaviour && behaviour->started_) hook(*behaviour);
  }
}

void Engine::CompactRunning(size_t list) {
  HookList& running = running_[list];
  if (!running.hasGaps) return;
  size_t kept = 0;
  for (Behaviour* behaviour : running.behaviours) {
    if (!behaviour) continue;
    behaviour->slots_[list] = kept;
    running.behaviours[kept++] = behaviour;
  }
  running.behaviours.resize(kept);
  running.hasGaps = false;
}

void Engine::OnBehaviourStartsRunning(Behaviour& behaviour) {
  behaviour.hooks_ = behaviour.FrameHooks();
  for (size_t list = 0; list < kFrameHookCount; ++list) {
    if (!(behaviour.hooks_ & (1u << list))) continue;
    behaviour.slots_[list] = running_[list].behaviours.size();
    running_[list].behaviours.push_back(&behaviour);
  }
  if (!behaviour.started_ && !behaviour.startPending_) {
    behaviour.startPending_ = true;
    pendingStarts_.push_back(&behaviour);
  }
}

void Engine::OnBehaviourStopsRunning(Behaviour& behaviour) {
  for (size_t list = 0; list < kFrameHookCount; ++list) {
    std::vector<Behaviour*>& behaviours = running_[list].behaviours;
    const size_t slot = behaviour.slots_[list];
    if (!(behaviour.hooks_ & (1u << list)) || slot >= behaviours.size() || behaviours[slot] != &behaviour) continue;
    behaviours[slot] = nullptr;
    running_[list].hasGaps = true;
  }
  behaviour.hooks_ = 0;
  if (behaviour.startPending_) {
    behaviour.startPending_ = false;
    for (Behaviour*& pending : pendingStarts_)
      if (pending == &behaviour) pending = nullptr;
    for (Behaviour*& pending : startScratch_)
      if (pending == &behaviour) pending = nullptr;
  }
}

void Engine::OnObjectActiveChanged(const Object& object, bool active) {
  if (!building_) observer_->OnActive(object, active);
}

// ---- Timed sequences and delayed calls --------------------------------------------------

void Engine::StartSequence(Behaviour& owner, Task task) {
  Task::Handle coroutine = task.Release();
  if (!coroutine) return;
  Object& object = owner.GetObject();
  if (!object.ActiveInHierarchy()) {
    coroutine.destroy();
    ReportError("a timed sequence of " + std::string(owner.ClassName()) + " on '" + object.Path() +
                "' was not started: its object does not run");
    return;
  }
  coroutine.promise().engine = this;
  Sequence sequence{Handle<Object>(&object), object.runEpoch_, coroutine};
  if (ResumeSequence(sequence)) sequences_.push_back(sequence);
}

/// Resumes once; false when the sequence has ended (and was freed).
bool Engine::ResumeSequence(Sequence& sequence) {
  Task::Handle coroutine = sequence.coroutine;
  coroutine.resume();
  if (coroutine.promise().failed) ReportError("a timed sequence failed and was stopped");
  if (!coroutine.done() && !coroutine.promise().failed) return true;
  coroutine.destroy();
  return false;
}

void Engine::RunDueSequences() {
  size_t count = sequences_.size();
  bool ended = false;
  for (size_t i = 0; i < count; ++i) {
    Sequence sequence = sequences_[i];
    Object* owner = sequence.owner.Get();
    bool ownerRuns = owner && owner->ActiveInHierarchy() && owner->runEpoch_ == sequence.ownerEpoch;
    if (!ownerRuns) {
      sequence.coroutine.destroy();
      sequences_[i].coroutine = {};
      ended = true;
      continue;
    }
    const auto& promise = sequence.coroutine.promise();
    if (time_.frameCount < promise.resumeNotBeforeFrame || time_.time < promise.resumeAtGameTime) continue;
    if (!ResumeSequence(sequence)) {
      sequences_[i].coroutine = {};
      ended = true;
    }
  }
  if (ended)
    sequences_.erase(
        std::remove_if(sequences_.begin(), sequences_.end(), [](const Sequence& s) { return !s.coroutine; }),
        sequences_.end());
}

void Engine::Invoke(Behaviour& owner, std::function<void()> call, float delaySeconds, float repeatSeconds) {
  calls_.push_back(DelayedCall{Handle<Object>(&owner.GetObject()), &owner, std::move(call),
                               time_.time + std::max(0.0f, delaySeconds), repeatSeconds, false});
}

void Engine::CancelInvokes(const Behaviour& owner) {
  for (DelayedCall& call : calls_)
    if (call.behaviour == &owner) call.cancelled = true;
}

void Engine::RunDueCalls() {
  size_t count = calls_.size();
  bool ended = false;
  for (size_t i = 0; i < count; ++i) {
    if (calls_[i].cancelled || !calls_[i].owner) {
      calls_[i].cancelled = true;
      ended = true;
      continue;
    }
    if (time_.time < calls_[i].dueAt) continue;
    std::function<void()> call = std::move(calls_[i].call);
    call();
    // The call may have queued more calls or cancelled this one.
    DelayedCall& entry = calls_[i];
    if (entry.repeatSeconds > 0 && !entry.cancelled && entry.owner) {
      entry.call = std::move(call);
      entry.dueAt += entry.repeatSeconds;
    } else {
      entry.cancelled = true;
      ended = true;
    }
  }
  if (ended)
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return c.cancelled; }),
                 calls_.end());
}

// ---- Objects ----------------------------------------------------------------------------

Object& Engine::CreateObject(std::string name, Object* parent) {
  auto owned = std::make_unique<Object>(*this, std::move(name));
  Object& object = *owned;
  if (parent) {
    parent->AdoptChild(std::move(owned));
  } else {
    createInto_->push_back(std::move(owned));
  }
  if (!building_) {
    object.live_ = true;
    object.RefreshHierarchyFlags(parent ? parent->ActiveInHierarchy() : true);
    object.SyncComponents();
  }
  return object;
}

void Engine::Destroy(Object& object) {
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  destroyQueue_.push_back(Handle<Object>(&object));
}

void Engine::DontDestroyOnLoad(Object& object) {
  Object* root = &object;
  while (root->Parent()) root = root->Parent();
  if (std::unique_ptr<Object> owned = TakeFrom(sceneRoots_, *root)) keptRoots_.push_back(std::move(owned));
}

// While a scene is being built its roots sit in the staging list, not among the scene roots.
void Engine::Reparent(Object& object, Object* newParent) {
  std::unique_ptr<Object> owned;
  if (Object* oldParent = object.Parent())
    owned = oldParent->DetachChild(object);
  else if (!(owned = TakeFrom(*createInto_, object)) && !(owned = TakeFrom(sceneRoots_, object)))
    owned = TakeFrom(keptRoots_, object);
  if (!owned) return;
  if (newParent)
    newParent->AdoptChild(std::move(owned));
  else
    createInto_->push_back(std::move(owned));
  // An object asked to be destroyed stops at its next sync; a move is one, flags changed or not.
  object.MarkSubtreeSyncPending();
  object.RefreshHierarchyFlags(newParent ? newParent->ActiveInHierarchy() : true);
  object.SyncComponents();
}

void Engine::FreeObject(std::unique_ptr<Object> object) {
  // Called for every object of a scene freed whole, so a plain walk rather than a visitor.
  struct Walk {
    static void TellDestroyed(Object& node) {
      for (const auto& component : node.Components()) component->OnObjectDestroyed();
      for (size_t i = 0; i < node.ChildCount(); ++i) TellDestroyed(node.Child(i));
    }
  };
  object->StopEverything();
  Walk::TellDestroyed(*object);
}

void Engine::ApplyDestroys() {
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* object = destroyQueue_[i].Get();
    if (!object) continue;
    std::unique_ptr<Object> owned;
    if (Object* parent = object->Parent())
      owned = parent->DetachChild(*object);
    else if (!(owned = TakeFrom(sceneRoots_, *object)))
      owned = TakeFrom(keptRoots_, *object);
    if (owned) FreeObject(std::move(owned));
  }
  destroyQueue_.clear();
}

Object* Engine::FindWithTag(std::string_view tag) const {
  Object* found = nullptr;
  VisitRunning([&](Object& object) {
    if (object.CompareTag(tag)) found = &object;
    return found == nullptr;
  });
  return found;
}

Object* Engine::Find(std::string_view name) const {
  Object* found = nullptr;
  VisitRunning([&](Object& object) {
    if (object.Name() == name) found = &object;
    return found == nullptr;
  });
  return found;
}

void Engine::VisitRunning(const std::function<bool(Object&)>& visitor) const {
  for (const auto& root : sceneRoots_)
    if (!VisitRunningTree(*root, visitor)) return;
  for (const auto& root : keptRoots_)
    if (!VisitRunningTree(*root, visitor)) return;
}

void Engine::VisitAll(const std::function<void(Object&)>& visitor) const {
  for (const auto& root : sceneRoots_) VisitTree(*root, visitor);
  for (const auto& root : keptRoots_) VisitTree(*root, visitor);
}

// ---- Scenes -----------------------------------------------------------------------------

bool Engine::LoadScene(std::string_view name) {
  if (!scenes_.Find(name)) {
    ReportError("unknown scene: " + std::string(name));
    return false;
  }
  pendingScene_ = std::string(name);
  sceneLoadPending_ = true;
  return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
  auto operation = std::make_shared<AsyncOperation>();
  operation->sceneName_ = std::string(name);
  if (!scenes_.Find(name)) {
    ReportError("unknown scene: " + std::string(name));
    operation->failed_ = true;
    return operation;
  }
  asyncLoad_ = operation;
  return operation;
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!scenes_.Find(name)) {
    ReportError("unknown scene: " + std::string(name));
    return false;
  }
  return ReplaceScene(std::string(name));
}

void Engine::EndOfFrame() {
  ApplyDestroys();
  if (sceneLoadPending_) {
    sceneLoadPending_ = false;
    ReplaceScene(pendingScene_);
  }
  AdvanceAsyncLoad();
}

void Engine::AdvanceAsyncLoad() {
  if (!asyncLoad_) return;
  std::shared_ptr<AsyncOperation> operation = asyncLoad_;
  if (operation->progress_ < 0.9f) {
    operation->progress_ = std::min(0.9f, operation->progress_ + 0.3f);
    return;
  }
  if (!operation->allowActivation_) return;
  asyncLoad_.reset();
  if (ReplaceScene(operation->sceneName_)) {
    operation->progress_ = 1.0f;
    operation->done_ = true;
  } else {
    operation->failed_ = true;
  }
}

bool Engine::ReplaceScene(const std::string& name) {
  // A scene load is a moment the player expects to be saved at.
  prefs_->Sync();
  const SceneBuilder* builder = scenes_.Find(name);
  if (!builder) {
    ReportError("unknown scene: " + name);
    return false;
  }
  std::vector<std::unique_ptr<Object>> staging;
  building_ = true;
  createInto_ = &staging;
  std::optional<std::string> error = (*builder)(*this);
  createInto_ = &sceneRoots_;
  building_ = false;
  if (error) {
    ReportError("scene \"" + name + "\" was not loaded: " + *error);
    staging.clear();
    return false;
  }

  std::vector<std::unique_ptr<Object>> old = std::move(sceneRoots_);
  sceneRoots_.clear();
  for (auto& root : old) FreeObject(std::move(root));
  old.clear();
  ApplyDestroys();

  sceneRoots_ = std::move(staging);
  activeScene_ = name;
  if (tap_) tap_->OnSceneActivating(name);
  observer_->OnScene(name);
  for (const auto& root : sceneRoots_) MarkLive(*root, true, [](Object& object, bool live) { object.live_ = live; });
  for (const auto& root : sceneRoots_) root->RefreshHierarchyFlags(true);
  // A root kept across loads from its own awake leaves this list while it is walked; walk a
  // copy so the root after it still starts.
  std::vector<Object*> roots;
  roots.reserve(sceneRoots_.size());
  for (const auto& root : sceneRoots_) roots.push_back(root.get());
  for (Object* root : roots) root->SyncComponents();
  return true;
}

// ---- The outside world ------------------------------------------------------------------

void Engine::SetTimeScale(float scale) {
  if (!(scale >= 0)) scale = 0;  // also NaN, which would stop every wait for good
  if (scale == time_.timeScale) return;
  time_.timeScale = scale;
  observer_->OnTimeScale(scale);
}

void Engine::SetListenerVolume(float volume) {
  volume = volume >= 0 ? Clamp01(volume) : 0.0f;
  if (volume == listenerVolume_) return;
  listenerVolume_ = volume;
  observer_->OnVolume(volume);
}

void Engine::Log(std::string_view text) { observer_->OnLog(text, LogLevel::Info); }
void Engine::LogError(std::string_view text) { observer_->OnLog(text, LogLevel::Error); }
void Engine::ReportError(std::string_view text) { observer_->OnError(text); }

void Engine::OpenUrl(std::string_view address) {
  observer_->OnUrl(address);
  if (urlOpener_) urlOpener_(address);
}

void Engine::Quit() {
  quitRequested_ = true;
  observer_->OnQuit();
}

}  // namespace engine
