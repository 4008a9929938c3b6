#pragma once
// The set-up shared by every front: the profile store, the engine, the trace observer and the
// game's scenes. The headless runner and the desktop both start the game through it.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/store/IntStore.h"
#include "runner/Options.h"
#include "runner/TraceWriter.h"

namespace runner {

/// A profile store and what happened opening it (set aside, unwritable, ...), for the error log.
struct OpenedStore {
  std::unique_ptr<engine::IntStore> store;
  std::vector<std::string> messages;
  /// The player's save was asked for and cannot be used: progress stays in memory, which the
  /// run reports as an error (an `error` event, exit code 1).
  bool unsaved = false;
};

/// The store the options ask for: memory, or the save file (in memory where it cannot be used).
OpenedStore OpenStore(const Options& options);

class GameSession {
 public:
  /// The scene a player sees first.
  static constexpr std::string_view kFirstScene = "MainMenu";

  /// `traceOut`: where the trace lines go (nullptr: nowhere; events still reach listeners).
  GameSession(const Options& options, std::ostream* traceOut);
  /// With a store the caller opened (the browser's storage); `opened.store` must not be null.
  GameSession(const Options& options, std::ostream* traceOut, OpenedStore opened);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
  ~GameSession();

  engine::Engine& GetEngine() { return *engine_; }
  TraceWriter& Trace() { return trace_; }
  engine::IntStore& Store() { return *store_; }
  const Options& GetOptions() const { return options_; }
  /// Why the game's scenes could not be registered; empty when they were.
  const std::string& SetupError() const { return setupError_; }

  /// Loads the first scene now and runs its first frame; false (and an error event) on failure.
  bool BootFirstScene(float frameSeconds);

 private:
  Options options_;
  TraceWriter trace_;
  std::unique_ptr<engine::IntStore> store_;
  std::unique_ptr<engine::Engine> engine_;
  std::string setupError_;
};

/// The data directory: `--data`, else a `data/` next to the executable or beside its folder,
/// else the one the build was made from.
std::filesystem::path ResolveDataDir(const std::filesystem::path& requested, const char* argv0);

}  // namespace runner
