#pragma once
// Keeps runs beside the profile: for each level the best completed run (the shortest play
// time) and the last run that reached an end screen, as `city-3.best.run` and
// `city-3.last.run` on a shelf (a folder, or the browser's storage). Every entry is written
// whole, so a crash leaves the old run or the new one, never half of either. An entry that
// cannot be read as a run is moved aside as `<name>.damaged-<N>` and never overwritten.
//
// A best made by another version of the game (an earlier build) is raced again once a check
// finds it plays the same on this one, and then kept stamped with this version. One that
// plays otherwise is moved aside as `<name>.plays-otherwise-<N>`; its time stays the level's
// best, kept as `city-3.best.time` until a quicker run is the best again.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runner/FolderShelf.h"
#include "runner/RunCheck.h"
#include "runner/RunFile.h"
#include "runner/RunShelf.h"

namespace runner {

/// "city-3", "offroad-10": a level's name in file names and on the command line (levels from 1).
std::string LevelFileName(int mode, int level);
/// The mode and level (from 0) a LevelFileName names; nullopt for anything else.
std::optional<std::pair<int, int>> ParseLevelFileName(std::string_view name);

class RunKeeper {
 public:
  explicit RunKeeper(std::unique_ptr<RunShelf> shelf) : shelf_(std::move(shelf)) {}
  /// Runs kept as files in `folder`.
  explicit RunKeeper(std::filesystem::path folder) : shelf_(std::make_unique<FolderShelf>(std::move(folder))) {}

  /// What keeping a run did.
  struct Kept {
    bool newBest = false;
    std::optional<float> previousBest;  ///< the best play time before this run, where there was one
    std::vector<std::string> messages;  ///< files set aside, writes that failed
  };
  /// Keeps `run` as its level's last run, and as its best when it is completed and quicker.
  Kept Keep(const RunRecord& run);

  /// The kept best / last run of a level; nullopt when there is none. A damaged file is set
  /// aside, with a message in `messages`.
  std::optional<RunRecord> Best(int mode, int level, std::vector<std::string>& messages) const;
  std::optional<RunRecord> Last(int mode, int level, std::vector<std::string>& messages) const;
  /// The level's best time: the kept best run's, else that of a best set aside because it plays
  /// otherwise on this game; nullopt when the level has none.
  std::optional<float> BestTime(int mode, int level, std::vector<std::string>& messages) const;

  /// The kept best of a level to race as its ghost, as a game of `version` plays it. A best of
  /// another version is raced once `check` finds it plays the same here, and is written again
  /// stamped with `version` (where the write fails the old file stays, and is checked again next
  /// time); one that plays otherwise is set aside, its time kept, and nullopt returned. What was
  /// set aside, or could not be written, is said in `messages`.
  std::optional<RunRecord> Raceable(int mode, int level, uint64_t version, const RunChecker& check,
                                    std::vector<std::string>& messages);

  /// "city-3.best.run", "city-3.last.run", "city-3.best.time": the entries' names on the shelf.
  static std::string BestName(int mode, int level);
  static std::string LastName(int mode, int level);
  static std::string BestTimeName(int mode, int level);

 private:
  std::optional<RunRecord> Read(const std::string& name, std::vector<std::string>& messages) const;
  /// The time of a best set aside because it plays otherwise (BestTimeName).
  std::optional<float> SetAsideBestTime(int mode, int level, std::vector<std::string>& messages) const;
  /// Moves a best that plays otherwise aside, its time kept first.
  void SetAsideBest(const RunRecord& best, const std::string& otherwise, std::vector<std::string>& messages);
  void SetAsideDamaged(const std::string& name, const std::string& error, std::vector<std::string>& messages) const;
  bool Write(const std::string& name, const RunRecord& run, std::vector<std::string>& messages) const;

  std::unique_ptr<RunShelf> shelf_;
};

/// The folder runs are kept in beside a profile file: `<profile's folder>/runs`.
std::filesystem::path RunsFolderBeside(const std::filesystem::path& profile);

}  // namespace runner
