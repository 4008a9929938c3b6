#include "runner/RunKeeping.h"

#include <ostream>

#include "platform/store/PlayerPrefs.h"
#include "platform/store/ProfileLocation.h"
#include "runner/RunVersion.h"
#include "state/BestTimes.h"
#include "state/PlayerPrefsHandler.h"

namespace runner {

std::filesystem::path RunsFolder(const Options& options) {
  if (!options.runsDir.empty()) return options.runsDir;
  if (options.memoryStore) return {};
  std::filesystem::path profile =
      options.profilePath.empty() ? engine::ProfileLocation::Default() : std::filesystem::path(options.profilePath);
  return profile.empty() ? std::filesystem::path() : RunsFolderBeside(profile);
}

RunKeeping::RunKeeping(GameSession& session, std::filesystem::path folder)
    : session_(session),
      keeper_(std::move(folder)),
      recorder_(session.GetEngine(), RunVersion(session.GetOptions().dataDir), session.GetOptions().seed),
      version_(RunVersion(session.GetOptions().dataDir)) {
  engine::Engine& engine = session.GetEngine();
  game::BestTimes& bests = game::BestTimes::Of(engine);
  std::vector<std::string> messages;
  for (int mode = 0; mode < game::BestTimes::kModes; ++mode)
    for (int level = 0; level < game::BestTimes::kLevelsPerMode; ++level)
      if (std::optional<RunRecord> best = keeper_.Best(mode, level, messages))
        bests.Set(mode, level, best->end.playSeconds);
  for (const std::string& message : messages) engine.LogError(message);
  recorder_.SetFinishedListener([this](const RunRecord& run) {
    latest_ = keeper_.Keep(run);
    if (latest_->newBest)
      game::BestTimes::Of(session_.GetEngine()).Set(run.start.mode, run.start.level, run.end.playSeconds);
    for (const std::string& message : latest_->messages) session_.GetEngine().LogError(message);
  });
  recorder_.SetStartedListener([this](const RunStart& start) { PrepareGhost(start); });
  recorder_.SetFrameListener([this] { FollowGhost(); });
}

void RunKeeping::PrepareGhost(const RunStart& start) {
  ghost_.reset();
  ghostRun_.reset();
  engine::Engine& engine = session_.GetEngine();
  levelStart_ = engine.Schedule().GameTime();
  // The settings' switch is read as each level starts: a ghost already driving keeps driving.
  if (!game::PlayerPrefsHandler(engine.Prefs()).GhostRunShown()) return;
  std::vector<std::string> messages;
  ghostRun_ = keeper_.Best(start.mode, start.level, messages);
  for (const std::string& message : messages) engine.LogError(message);
  // A best of another version would drive another course: it stays a time to beat only.
  if (ghostRun_ && ghostRun_->start.version != version_) ghostRun_.reset();
}

void RunKeeping::FollowGhost() {
  // The ghost's engine is built after the level's first frame, outside the scene load.
  if (ghostRun_) {
    ghost_.emplace(*ghostRun_, session_.GetOptions());
    if (!ghost_->Refusal().empty()) ghost_.reset();
    if (ghost_) session_.Trace().Emit("ghost", {{"action", "start"}, {"play_time", ghostRun_->end.playSeconds}});
    ghostRun_.reset();
    ghostFinished_ = false;
  }
  if (!ghost_) return;
  ghost_->CatchUp(session_.GetEngine().Schedule().GameTime() - levelStart_);
  if (ghost_->Finished() && !ghostFinished_) {
    ghostFinished_ = true;
    session_.Trace().Emit("ghost", {{"action", "finish"}, {"outcome", RunOutcomeName(ghost_->Reached().outcome)}});
  }
}

int RunExport(const Options& options, std::ostream& out, std::ostream& err) {
  std::optional<std::pair<int, int>> level = ParseLevelFileName(options.exportRun);
  if (!level) {
    err << "bus-game: --export-run expects a level such as city-3 or offroad-10, not \"" << options.exportRun << "\"\n";
    return 1;
  }
  std::filesystem::path folder = RunsFolder(options);
  if (folder.empty()) {
    err << "bus-game: no runs are kept with progress in memory only\n";
    return 1;
  }
  RunKeeper keeper(folder);
  std::vector<std::string> messages;
  std::optional<RunRecord> best = keeper.Best(level->first, level->second, messages);
  for (const std::string& message : messages) err << "bus-game: " << message << '\n';
  if (!best) {
    err << "bus-game: no completed run of " << options.exportRun << " is kept in " << folder.string() << '\n';
    return 1;
  }
  std::filesystem::path file = options.outputFile.empty() ? options.exportRun + ".run" : options.outputFile;
  if (!WriteFileAtomically(file, EncodeRun(*best))) {
    err << "bus-game: cannot write " << file.string() << '\n';
    return 1;
  }
  out << options.exportRun << ": the best run written to " << file.string() << '\n';
  return 0;
}

}  // namespace runner
