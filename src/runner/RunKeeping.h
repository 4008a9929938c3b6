#pragma once
// Every level run of a session recorded, and each that reaches its end screen kept in the runs
// folder: the front ends (desktop, browser, the headless player) keep runs through this.

#include <filesystem>
#include <optional>
#include <utility>

#include "platform/os/FileSharing.h"
#include "runner/GameSession.h"
#include "runner/Ghost.h"
#include "runner/RunKeeper.h"
#include "runner/RunRecorder.h"

namespace runner {

/// The folder runs are kept in: `--runs`, else beside the profile; empty when progress is
/// kept in memory only (and so are runs: none is kept).
std::filesystem::path RunsFolder(const Options& options);
/// The folder shared runs are written to on the desktop and headless: `exports` beside the runs
/// folder (`$XDG_DATA_HOME/bus-game/exports`); empty when no runs are kept.
std::filesystem::path ExportsFolder(const Options& options);
/// "city-3-2m41s.run": a run's name as it is shared, its level and play time in whole seconds.
std::string SharedRunName(const RunRecord& run);

class RunKeeping {
 public:
  /// Runs kept as files in `folder`.
  RunKeeping(GameSession& session, std::filesystem::path folder);
  /// Runs kept on `shelf` (the browser's storage).
  RunKeeping(GameSession& session, std::unique_ptr<RunShelf> shelf);
  RunKeeping(const RunKeeping&) = delete;
  RunKeeping& operator=(const RunKeeping&) = delete;
  ~RunKeeping();

  const RunKeeper& Keeper() const { return keeper_; }
  /// What keeping the latest run did; nullopt before the first.
  const std::optional<RunKeeper::Kept>& LatestKept() const { return latest_; }
  /// The ghost of the level's best run, while one drives beside the player; else nullptr.
  Ghost* CurrentGhost() { return ghost_ ? &*ghost_ : nullptr; }
  /// The bus of the ghost driving beside the player, for the front ends to draw; else nullptr.
  const engine::Object* GhostBus() { return ghost_ ? ghost_->Bus() : nullptr; }

 private:
  void Finished(const RunRecord& run);
  /// Hands the latest run to the engine's sharing; false when there is none or no sharing.
  bool ShareLatest(engine::FileSharing::Told told);
  void PrepareGhost(const RunStart& start);
  /// The level's best to race, checked first where an earlier version made it.
  std::optional<RunRecord> GhostRun(int mode, int level);
  void StartGhost();
  void FollowGhost();

  GameSession& session_;
  RunKeeper keeper_;
  uint64_t version_ = 0;  ///< of this game's runs (RunVersion)
  RunRecorder recorder_;
  std::optional<RunKeeper::Kept> latest_;
  std::optional<RunRecord> latestRun_;  ///< the run the end screen shows, to share
  std::optional<std::pair<int, int>>
      ghostLevel_;  ///< mode and level whose best starts as a ghost after its first frame
  std::optional<Ghost> ghost_;
  double levelStart_ = 0;  ///< the player's game time as the level began
  bool ghostFinished_ = false;
};

/// `--export-run LEVEL`: writes that level's best kept run to `--output` (else "<LEVEL>.run").
int RunExport(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace runner
