/*
 * Keeps an engine's objects in two owning lists of roots, the scene's and those kept across loads,
 * and swaps in scenes made by registered builders. Parentless objects go wherever createInto_
 * points: normally the scene roots, but a staging list while a builder runs, so a refused scene
 * leaves the running one in place. Destroy and LoadScene only record a request, and EndOfFrame
 * carries them out, destroys first. All loads end in ReplaceScene, which builds, frees the old
 * scene and only then starts the new objects.
 */
#include "platform/core/SceneTree.h"

#include <algorithm>

namespace engine {

namespace {
// Moves the owner out of a root list without freeing the object, keeping the order of the rest.
// Gives nullptr when the object is not a root in this list, which lets callers try one list after
// another.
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

// True means carry on: an inactive object returns it to skip its whole subtree without ending the
// search, while a false from the visitor passes up through the levels and stops the walk.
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

SceneTree::SceneTree(Engine& engine, Scheduler& schedule, Observer* const& observer, SceneLoadListener& listener)
    : engine_(engine), schedule_(schedule), observer_(observer), listener_(listener) {
  destroyQueue_.reserve(16);
}

SceneTree::~SceneTree() { Clear(); }

void SceneTree::Clear() {
  building_ = true;  // no hooks while tearing down
  sceneRoots_.clear();
  keptRoots_.clear();
}

// ---- Objects ----------------------------------------------------------------------------

Object& SceneTree::CreateObject(std::string name, Object* parent) {
  auto owned = std::make_unique<Object>(*this, std::move(name));
  Object& object = *owned;
  if (parent) {
    parent->AdoptChild(std::move(owned));
  } else {
    createInto_->push_back(std::move(owned));
  }
  // During a build the object stays not live; ReplaceScene marks and syncs the new scene's objects
  // once all are in place. With no parent, the hierarchy above counts as active.
  if (!building_) {
    object.live_ = true;
    object.RefreshHierarchyFlags(parent ? parent->ActiveInHierarchy() : true);
    object.SyncComponents();
  }
  return object;
}

void SceneTree::Destroy(Object& object) {
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  destroyQueue_.push_back(Handle<Object>(&object));
}

void SceneTree::DontDestroyOnLoad(Object& object) {
  Object* root = &object;
  while (root->Parent()) root = root->Parent();
  // The whole tree around the object moves, not the object alone. A root already kept is not in
  // sceneRoots_, so a second call changes nothing.
  if (std::unique_ptr<Object> owned = TakeFrom(sceneRoots_, *root)) keptRoots_.push_back(std::move(owned));
}

// While a scene is being built its roots sit in the staging list, not among the scene roots.
void SceneTree::Reparent(Object& object, Object* newParent) {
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

void SceneTree::OnObjectActiveChanged(const Object& object, bool active) {
  if (!building_) observer_->OnActive(object, active);
}

void SceneTree::FreeObject(std::unique_ptr<Object> object) {
  // Called for every object of a scene freed whole, so a plain walk rather than a visitor.
  struct Walk {
    static void TellDestroyed(Object& node) {
      for (const auto& component : node.Components()) component->OnObjectDestroyed();
      for (size_t i = 0; i < node.ChildCount(); ++i) TellDestroyed(node.Child(i));
    }
  };
  // Everything stops before a component hears OnObjectDestroyed, and the object itself is freed
  // when this function's parameter goes, after the hooks.
  object->StopEverything();
  Walk::TellDestroyed(*object);
}

void SceneTree::ApplyDestroys() {
  // The size is read anew each turn, because teardown hooks may call Destroy and grow the queue.
  // With a parent and then its child queued, freeing the parent empties the child's handle and
  // that entry is skipped.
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

Object* SceneTree::FindWithTag(std::string_view tag) const {
  Object* found = nullptr;
  VisitRunning([&](Object& object) {
    if (object.CompareTag(tag)) found = &object;
    return found == nullptr;
  });
  return found;
}

bool SceneTree::Runs(const Object& object) const {
  const Object* top = &object;
  for (; top->Parent(); top = top->Parent())
    if (!top->ActiveInHierarchy()) return false;
  if (!top->ActiveInHierarchy()) return false;
  // An active chain of ancestors is not enough: a root still in the staging list is in neither of
  // these lists, so its objects do not count as running.
  auto holds = [top](const std::vector<std::unique_ptr<Object>>& roots) {
    return std::any_of(roots.begin(), roots.end(), [top](const auto& root) { return root.get() == top; });
  };
  return holds(sceneRoots_) || holds(keptRoots_);
}

Object* SceneTree::Find(std::string_view name) const {
  Object* found = nullptr;
  VisitRunning([&](Object& object) {
    if (object.Name() == name) found = &object;
    return found == nullptr;
  });
  return found;
}

void SceneTree::VisitRunning(const std::function<bool(Object&)>& visitor) const {
  for (const auto& root : sceneRoots_)
    if (!VisitRunningTree(*root, visitor)) return;
  for (const auto& root : keptRoots_)
    if (!VisitRunningTree(*root, visitor)) return;
}

void SceneTree::VisitAll(const std::function<void(Object&)>& visitor) const {
  for (const auto& root : sceneRoots_) VisitTree(*root, visitor);
  for (const auto& root : keptRoots_) VisitTree(*root, visitor);
}

// ---- Scenes -----------------------------------------------------------------------------

bool SceneTree::LoadScene(std::string_view name) {
  if (!scenes_.Find(name)) {
    ReportError("unknown scene: " + std::string(name));
    return false;
  }
  pendingScene_ = std::string(name);
  sceneLoadPending_ = true;
  return true;
}

std::shared_ptr<AsyncOperation> SceneTree::LoadSceneAsync(std::string_view name) {
  auto operation = std::make_shared<AsyncOperation>();
  operation->sceneName_ = std::string(name);
  if (!scenes_.Find(name)) {
    ReportError("unknown scene: " + std::string(name));
    // The caller gets a failed operation rather than a null one, and a load already under way goes
    // on.
    operation->failed_ = true;
    return operation;
  }
  asyncLoad_ = operation;
  return operation;
}

bool SceneTree::LoadSceneNow(std::string_view name) {
  if (!scenes_.Find(name)) {
    ReportError("unknown scene: " + std::string(name));
    return false;
  }
  return ReplaceScene(std::string(name));
}

void SceneTree::EndOfFrame() {
  ApplyDestroys();
  if (sceneLoadPending_) {
    // Cleared before the load, so a LoadScene made as the new scene starts is kept for the next
    // frame's end.
    sceneLoadPending_ = false;
    ReplaceScene(pendingScene_);
  }
  AdvanceAsyncLoad();
}

void SceneTree::AdvanceAsyncLoad() {
  if (!asyncLoad_) return;
  std::shared_ptr<AsyncOperation> operation = asyncLoad_;
  // One step per call: progress goes 0.3, 0.6, 0.9 over three calls, and the fourth can activate
  // the scene if that is allowed.
  if (operation->progress_ < 0.9f) {
    operation->progress_ = std::min(0.9f, operation->progress_ + 0.3f);
    return;
  }
  if (!operation->allowActivation_) return;
  // Let go first, so a background load begun by the new scene is not wiped out; the local copy
  // keeps this operation alive.
  asyncLoad_.reset();
  if (ReplaceScene(operation->sceneName_)) {
    operation->progress_ = 1.0f;
    operation->done_ = true;
  } else {
    operation->failed_ = true;
  }
}

bool SceneTree::ReplaceScene(const std::string& name) {
  listener_.OnSceneBuilding();
  const SceneBuilder* builder = scenes_.Find(name);
  if (!builder) {
    ReportError("unknown scene: " + name);
    return false;
  }
  std::vector<std::unique_ptr<Object>> staging;
  building_ = true;
  createInto_ = &staging;
  std::optional<std::string> error = (*builder)(engine_);
  // Put back before the error check: staging is local, and createInto_ must not point at it after
  // the return.
  createInto_ = &sceneRoots_;
  building_ = false;
  if (error) {
    ReportError("scene \"" + name + "\" was not loaded: " + *error);
    staging.clear();
    return false;
  }

  // The old roots leave sceneRoots_ before teardown, so searches made by their hooks no longer
  // find them.
  std::vector<std::unique_ptr<Object>> old = std::move(sceneRoots_);
  sceneRoots_.clear();
  for (auto& root : old) FreeObject(std::move(root));
  old.clear();
  ApplyDestroys();

  sceneRoots_ = std::move(staging);
  activeScene_ = name;
  listener_.OnSceneActivating(name);
  observer_->OnScene(name);
  // All roots become live and get their flags before the first component is synced, so a starting
  // component can find objects anywhere in the new scene.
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

}  // namespace engine
