#include "runner/GameSession.h"

#include <iostream>
#include <system_error>

#include "platform/store/MemoryStore.h"
#include "platform/store/ProfileLocation.h"
#include "runner/GameScenes.h"
#ifdef BUS_GAME_HAS_SQLITE
#include "platform/sqlite/SqliteStore.h"
#endif

namespace runner {

OpenedStore OpenStore(const Options& options) {
  if (options.memoryStore) return {std::make_unique<engine::MemoryStore>(), {}};
#ifndef BUS_GAME_HAS_SQLITE
  return {std::make_unique<engine::MemoryStore>(), {"this build keeps no save file: progress is kept in memory"}};
#else
  std::filesystem::path file = options.profilePath;
  if (file.empty()) file = engine::ProfileLocation::Default();
  if (file.empty())
    return {std::make_unique<engine::MemoryStore>(), {"no profile location: progress is kept in memory"}, true};
  engine::ProfileLocation::PrepareDirectory(file);
  engine::SqliteStore::OpenResult opened = engine::SqliteStore::Open(file);
  return {std::move(opened.store), std::move(opened.messages), !opened.persistent};
#endif
}

GameSession::GameSession(const Options& options, std::ostream* traceOut)
    : GameSession(options, traceOut, OpenStore(options)) {}

GameSession::GameSession(const Options& options, std::ostream* traceOut, OpenedStore opened)
    : options_(options), trace_(traceOut) {
  trace_.SetFilter(options.traceFilter);
  store_ = std::move(opened.store);
  engine::EngineSettings settings;
  settings.seed = options.seed;
  settings.store = store_.get();
  settings.observer = &trace_;
  engine_ = std::make_unique<engine::Engine>(settings);
  trace_.SetClock(engine_.get());
  for (const std::string& message : opened.messages) {
    engine_->LogError(message);
    if (opened.unsaved) trace_.Error(message);
  }
  if (auto error = RegisterGameScenes(*engine_, options.dataDir)) {
    setupError_ = *error;
    trace_.Error(setupError_);
  }
}

GameSession::~GameSession() {
  // The engine tears its scene down first; the trace and the store outlive it.
  engine_.reset();
}

bool GameSession::BootFirstScene(float frameSeconds) {
  if (!engine_->Tree().LoadSceneNow(kFirstScene)) return false;
  engine_->Frame(frameSeconds);
  return true;
}

std::filesystem::path ResolveDataDir(const std::filesystem::path& requested, const char* argv0) {
  if (!requested.empty()) return requested;
  std::error_code error;
  if (argv0 && *argv0) {
    std::filesystem::path exe = std::filesystem::weakly_canonical(argv0, error);
    if (!error)
      for (const auto& candidate : {exe.parent_path() / "data", exe.parent_path().parent_path() / "data"})
        if (std::filesystem::is_directory(candidate / "levels", error)) return candidate;
  }
  return BUS_GAME_DATA_DIR;
}

}  // namespace runner
