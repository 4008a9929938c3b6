#pragma once
// Every level run of a session recorded, and each that reaches its end screen kept in the runs
// folder: the front ends (desktop, browser, the headless player) keep runs through this.

#include <filesystem>
#include <optional>

#include "runner/GameSession.h"
#include "runner/Ghost.h"
#include "runner/RunKeeper.h"
#include "runner/RunRecorder.h"

namespace runner {

/// The folder runs are kept in: `--runs`, else beside the profile; empty when progress is
/// kept in memory only (and so are runs: none is kept).
std::filesystem::path RunsFolder(const Options& options);

class RunKeeping {
 public:
  RunKeeping(GameSession& session, std::filesystem::path folder);

  const RunKeeper& Keeper() const { return keeper_; }
  /// What keeping the latest run did; nullopt before the first.
  const std::optional<RunKeeper::Kept>& LatestKept() const { return latest_; }
  /// The ghost of the level's best run, while one drives beside the player; else nullptr.
  Ghost* CurrentGhost() { return ghost_ ? &*ghost_ : nullptr; }
  /// The bus of the ghost driving beside the player, for the front ends to draw; else nullptr.
  const engine::Object* GhostBus() { return ghost_ ? ghost_->Bus() : nullptr; }

 private:
  void PrepareGhost(const RunStart& start);
  void FollowGhost();

  GameSession& session_;
  RunKeeper keeper_;
  RunRecorder recorder_;
  std::optional<RunKeeper::Kept> latest_;
  uint64_t version_ = 0;
  std::optional<RunRecord> ghostRun_;  ///< the best run to start as a ghost after the level's first frame
  std::optional<Ghost> ghost_;
  double levelStart_ = 0;  ///< the player's game time as the level began
  bool ghostFinished_ = false;
};

/// `--export-run LEVEL`: writes that level's best kept run to `--output` (else "<LEVEL>.run").
int RunExport(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace runner
