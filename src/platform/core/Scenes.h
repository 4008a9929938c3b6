#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Engine;

/// Builds a scene's objects into the engine; returns an error text to refuse the load.
using SceneBuilder = std::function<std::optional<std::string>(Engine&)>;

class SceneRegistry {
 public:
  void Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }
  const SceneBuilder* Find(std::string_view name) const {
    auto found = builders_.find(std::string(name));
    return found == builders_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, SceneBuilder> builders_;
};

/// A load in the background. Progress climbs to 0.9 and holds there until activation is
/// allowed; the scene then replaces the current one at the end of a frame.
class AsyncOperation {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  /// The scene is unknown or its builder refused it; the running scene stays.
  bool Failed() const { return failed_; }
  bool AllowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  const std::string& SceneName() const { return sceneName_; }

 private:
  friend class SceneTree;
  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
  bool allowActivation_ = true;
  bool failed_ = false;
};

/// What the tree tells its owner about a scene load; the tree itself knows no service.
class SceneLoadListener {
 public:
  virtual ~SceneLoadListener() = default;
  /// Before the new scene is built: a moment the player expects to be saved at.
  virtual void OnSceneBuilding() = 0;
  /// The built scene has replaced the old one and is about to start running.
  virtual void OnSceneActivating(const std::string& name) = 0;
};

}  // namespace engine
