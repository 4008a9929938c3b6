/*
 * Connects a session's recorder to the kept runs, the table of best times, sharing and the ghost.
 * Construction fills the table from the shelf and then registers callbacks that do the rest. A
 * level's start only notes which ghost is wanted; the frame callback builds it and then moves it
 * along with the player's game time. A finished run is kept, may update the table and becomes the
 * one offered for sharing. The export command at the end works from the options alone, without a
 * session.
 */
#include "runner/RunKeeping.h"

#include <algorithm>
#include <ostream>

#include "platform/store/PlayerPrefs.h"
#include "platform/store/ProfileLocation.h"
#include "runner/RunVersion.h"
#include "state/BestTimes.h"
#include "state/PlayerPrefsHandler.h"
#include "state/RunShare.h"

namespace runner {

std::filesystem::path RunsFolder(const Options& options) {
  // An explicit folder wins even when progress is in memory only, so runs can be kept without a
  // stored profile.
  if (!options.runsDir.empty()) return options.runsDir;
  if (options.memoryStore) return {};
  std::filesystem::path profile =
      options.profilePath.empty() ? engine::ProfileLocation::Default() : std::filesystem::path(options.profilePath);
  return profile.empty() ? std::filesystem::path() : RunsFolderBeside(profile);
}

RunKeeping::RunKeeping(GameSession& session, std::filesystem::path folder)
    : RunKeeping(session, std::make_unique<FolderShelf>(std::move(folder))) {}

// The recorder is built with version_, which the class declares before it; swapping the two
// members would hand over a version not yet set.
RunKeeping::RunKeeping(GameSession& session, std::unique_ptr<RunShelf> shelf)
    : session_(session),
      keeper_(std::move(shelf)),
      version_(RunVersion(session.GetOptions().dataDir)),
      recorder_(session.GetEngine(), version_, session.GetOptions().seed) {
  engine::Engine& engine = session.GetEngine();
  game::BestTimes& bests = game::BestTimes::Of(engine);
  std::vector<std::string> messages;
  // Looking up a time can move a damaged entry aside, so the messages gathered here are logged
  // once the table is filled.
  for (int mode = 0; mode < game::BestTimes::kModes; ++mode)
    for (int level = 0; level < game::BestTimes::kLevelsPerMode; ++level)
      if (std::optional<float> best = keeper_.BestTime(mode, level, messages)) bests.Set(mode, level, *best);
  for (const std::string& message : messages) engine.LogError(message);
  recorder_.SetFinishedListener([this](const RunRecord& run) { Finished(run); });
  game::RunShare::Of(engine).SetOffer([this](engine::FileSharing::Told told) { return ShareLatest(std::move(told)); });
  recorder_.SetStartedListener([this](const RunStart& start) { PrepareGhost(start); });
  recorder_.SetFrameListener([this] { FollowGhost(); });
}

// The offer captures `this` but is held outside this object, so it must be cleared before the
// object goes. The recorder's callbacks need no such step, as the recorder is a member.
RunKeeping::~RunKeeping() { game::RunShare::Of(session_.GetEngine()).SetOffer(nullptr); }

void RunKeeping::Finished(const RunRecord& run) {
  // Remembered before keeping and whatever comes of it, so a run can be shared even when it was
  // not stored.
  latestRun_ = run;
  latest_ = keeper_.Keep(run);
  if (latest_->newBest)
    game::BestTimes::Of(session_.GetEngine()).Set(run.start.mode, run.start.level, run.end.playSeconds);
  for (const std::string& message : latest_->messages) session_.GetEngine().LogError(message);
}

bool RunKeeping::ShareLatest(engine::FileSharing::Told told) {
  engine::FileSharing* sharing = session_.GetEngine().Sharing();
  // On false, `told` has not been passed on, so no answer will come through it.
  if (!latestRun_ || !sharing) return false;
  sharing->Share(SharedRunName(*latestRun_), EncodeRun(*latestRun_), std::move(told));
  return true;
}

// Drops the previous level's ghost and any request still pending, so a restart begins afresh even
// when the switch is off.
void RunKeeping::PrepareGhost(const RunStart& start) {
  ghost_.reset();
  ghostLevel_.reset();
  engine::Engine& engine = session_.GetEngine();
  levelStart_ = engine.Schedule().GameTime();
  // The settings' switch is read as each level starts: a ghost already driving keeps driving.
  if (game::PlayerPrefsHandler(engine.Prefs()).GhostRunShown()) ghostLevel_ = {start.mode, start.level};
}

std::optional<RunRecord> RunKeeping::GhostRun(int mode, int level) {
  std::vector<std::string> messages;
  std::optional<RunRecord> run = keeper_.Raceable(
      mode, level, version_,
      [this](const RunRecord& best) {
        // Raceable calls this only for a best stamped with another version, so the "checked" event
        // does not appear for a best of this one.
        RunCheck check = CheckRun(best, version_, session_.GetOptions());
        session_.Trace().Emit("ghost", {{"action", "checked"}, {"plays", check.plays}});
        return check;
      },
      messages);
  for (const std::string& message : messages) session_.GetEngine().LogError(message);
  return run;
}

void RunKeeping::StartGhost() {
  const auto [mode, level] = *ghostLevel_;
  // Cleared before the attempt, so a missing or refused ghost is not tried again on each frame.
  // The mode and level above are copies and outlive the reset.
  ghostLevel_.reset();
  ghostFinished_ = false;
  std::optional<RunRecord> run = GhostRun(mode, level);
  if (!run) return;
  ghost_.emplace(*run, session_.GetOptions());
  // A ghost that gives a reason for refusing is dropped, and the player drives alone.
  if (!ghost_->Refusal().empty()) ghost_.reset();
  if (ghost_) session_.Trace().Emit("ghost", {{"action", "start"}, {"play_time", run->end.playSeconds}});
}

void RunKeeping::FollowGhost() {
  // The ghost's engine is built after the level's first frame, outside the scene load; so is a
  // best of an earlier version played through to check it.
  if (ghostLevel_) StartGhost();
  if (!ghost_) return;
  // The time is measured from the level's start, not from the ghost's: if the level began at 98.5
  // and the game time is 100, the ghost is brought to 1.5. The frames spent before it was built
  // are thus made up.
  ghost_->CatchUp(session_.GetEngine().Schedule().GameTime() - levelStart_);
  // The flag limits the finish event to one for each ghost, as a finished ghost stays and is asked
  // again every frame.
  if (ghost_->Finished() && !ghostFinished_) {
    ghostFinished_ = true;
    session_.Trace().Emit("ghost", {{"action", "finish"}, {"outcome", RunOutcomeName(ghost_->Reached().outcome)}});
  }
}

std::filesystem::path ExportsFolder(const Options& options) {
  const std::filesystem::path runs = RunsFolder(options);
  // An empty folder is passed through as it is; otherwise "exports" would land in the working
  // directory.
  return runs.empty() ? runs : runs.parent_path() / "exports";
}

std::string SharedRunName(const RunRecord& run) {
  // Fractions are cut off: 161.9 becomes 161 and is named "2m41s", and 65 becomes "1m05s". The cap
  // keeps the cast within the range of a long, and zero, negative or NaN times give 0.
  const long seconds = run.end.playSeconds > 0 ? static_cast<long>(std::min(run.end.playSeconds, 1e7f)) : 0;
  return LevelFileName(run.start.mode, run.start.level) + "-" + std::to_string(seconds / 60) + "m" +
         (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60) + "s.run";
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
  // Only a best run can be exported, not a time kept on its own. The run's version is not checked,
  // and a damaged entry is moved aside even by this command.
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
