#pragma once
// Probe behaviours that write every hook call into one shared log, so a test can read the
// order in which the engine ran them.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"

namespace probe {

using Log = std::vector<std::string>;

class Probe : public engine::Behaviour {
 public:
  Probe(Log& log, std::string label) : log_(log), label_(std::move(label)) {}
  std::string_view ClassName() const override { return "Probe"; }

  void Awake() override { Record("awake", onAwake); }
  void OnEnable() override { Record("enable", onEnable); }
  void OnDisable() override { Record("disable", onDisable); }
  void Start() override { Record("start", onStart); }
  void FixedUpdate() override { Record("fixed", onFixed); }
  void Update() override { Record("update", onUpdate); }
  void LateUpdate() override { Record("late", onLate); }
  void OnDestroy() override { Record("destroy", onDestroy); }
  unsigned FrameHooks() const override { return frameHooks; }

  std::function<void()> onAwake, onEnable, onDisable, onStart, onFixed, onUpdate, onLate, onDestroy;
  bool quietFrames = false;                       ///< leave fixed/update/late out of the log
  unsigned frameHooks = engine::kEveryFrameHook;  ///< the frame hooks it names when it begins running

 private:
  void Record(const char* hook, const std::function<void()>& action) {
    bool perFrame = hook[0] == 'f' || hook[0] == 'u' || hook[0] == 'l';
    if (!(quietFrames && perFrame)) log_.push_back(label_ + "." + hook);
    if (action) action();
  }

  Log& log_;
  std::string label_;
};

/// Records what the engine reports to the outside.
class RecordingObserver : public engine::Observer {
 public:
  void OnLog(std::string_view text, engine::LogLevel) override { events.push_back("log " + std::string(text)); }
  void OnTimeScale(float value) override { events.push_back("time_scale " + std::to_string(value)); }
  void OnVolume(float value) override { events.push_back("volume " + std::to_string(value)); }
  void OnActive(const engine::Object& object, bool value) override {
    events.push_back("active " + object.Path() + (value ? " 1" : " 0"));
  }
  void OnScene(std::string_view name) override { events.push_back("scene " + std::string(name)); }
  void OnError(std::string_view text) override {
    events.push_back("error " + std::string(text));
    ++errors;
  }

  std::vector<std::string> events;
  int errors = 0;
};

/// An engine with a recording observer and a scene builder set per test.
class EngineFixture {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  EngineFixture() : engine({.seed = 1, .store = nullptr, .observer = &observer}) {}

  /// Registers `name` with a builder that cannot fail.
  void Scene(const std::string& name, std::function<void(engine::Engine&)> build) {
    engine.Tree().Scenes().Register(name, [build = std::move(build)](engine::Engine& e) -> std::optional<std::string> {
      build(e);
      return std::nullopt;
    });
  }
  Probe& AddProbe(engine::Object& object, const std::string& label) { return object.AddComponent<Probe>(log, label); }
  void Frames(int count, float seconds = kFrame) {
    for (int i = 0; i < count; ++i) engine.Frame(seconds);
  }
  /// The log since the last call.
  Log Take() { return std::exchange(log, {}); }

  RecordingObserver observer;
  engine::Engine engine;
  Log log;
};

}  // namespace probe
