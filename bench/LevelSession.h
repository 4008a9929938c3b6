#pragma once
// One game as the benchmarks play it: an engine with an in-memory store, the game's scenes
// from data/, and an observer that only counts what the game reports (so a frame's cost is
// the game's own, not a trace printer's).

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Observer.h"
#include "platform/engine/Engine.h"
#include "platform/store/MemoryStore.h"

namespace bench {

/// Counts outside-facing events; a frame with none is a steady-state frame.
class EventCounter : public engine::Observer {
 public:
  long Count() const { return count_; }
  void OnLog(std::string_view, engine::LogLevel) override { ++count_; }
  void OnStoreWrite(std::string_view, int32_t, bool) override { ++count_; }
  void OnTimeScale(float) override { ++count_; }
  void OnVolume(float) override { ++count_; }
  void OnSound(std::string_view, engine::SoundAction, std::string_view) override { ++count_; }
  void OnActive(const engine::Object&, bool) override { ++count_; }
  void OnScene(std::string_view) override { ++count_; }
  void OnAd(const engine::AdEvent&) override { ++count_; }
  void OnUrl(std::string_view) override { ++count_; }
  void OnQuit() override { ++count_; }
  void OnError(std::string_view) override { ++count_; }

 private:
  long count_ = 0;
};

class LevelSession {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60;

  /// The game on the shipped data, or on another data directory (a generated one).
  LevelSession();
  explicit LevelSession(const std::filesystem::path& dataDir);
  engine::Engine& GetEngine() { return *engine_; }
  const EventCounter& Events() const { return events_; }
  /// Why the scenes could not be registered; empty when they were.
  const std::string& SetupError() const { return setupError_; }

  /// Chooses mode, level and the first bus, then loads "GamePlay 1" and runs its first frame.
  bool BootLevel(int mode, int level);
  /// Chooses mode, level and the first bus for the next load of "GamePlay 1".
  void ChooseLevel(int mode, int level);

 private:
  EventCounter events_;
  engine::MemoryStore store_;
  std::unique_ptr<engine::Engine> engine_;
  std::string setupError_;
};

}  // namespace bench
