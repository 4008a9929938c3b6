#pragma once
// Keeps runs beside the profile: for each level the best completed run (the shortest play
// time) and the last run that reached an end screen, as `city-3.best.run` and
// `city-3.last.run` on a shelf (a folder, or the browser's storage). Every entry is written
// whole, so a crash leaves the old run or the new one, never half of either. An entry that
// cannot be read as a run is moved aside as `<name>.damaged-<N>` and never overwritten.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runner/FolderShelf.h"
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
  /// "city-3.best.run", "city-3.last.run": the entries' names on the shelf.
  static std::string BestName(int mode, int level);
  static std::string LastName(int mode, int level);

 private:
  std::optional<RunRecord> Read(const std::string& name, std::vector<std::string>& messages) const;
  bool Write(const std::string& name, const RunRecord& run, std::vector<std::string>& messages) const;

  std::unique_ptr<RunShelf> shelf_;
};

/// The folder runs are kept in beside a profile file: `<profile's folder>/runs`.
std::filesystem::path RunsFolderBeside(const std::filesystem::path& profile);

}  // namespace runner
