#pragma once
// Keeps runs beside the profile: for each level the best completed run (the shortest play
// time) and the last run that reached an end screen, as `city-3.best.run` and
// `city-3.last.run` in one folder. Every file is written whole to a temporary name and renamed
// over the old one, so a crash leaves the old run or the new one, never half of either. A file
// that cannot be read as a run is moved aside as `<name>.damaged-<N>` and never overwritten.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runner/RunFile.h"

namespace runner {

/// "city-3", "offroad-10": a level's name in file names and on the command line (levels from 1).
std::string LevelFileName(int mode, int level);
/// The mode and level (from 0) a LevelFileName names; nullopt for anything else.
std::optional<std::pair<int, int>> ParseLevelFileName(std::string_view name);

/// Writes `bytes` to `file` through a temporary file and a rename; false when it could not.
bool WriteFileAtomically(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

class RunKeeper {
 public:
  explicit RunKeeper(std::filesystem::path folder) : folder_(std::move(folder)) {}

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
  std::filesystem::path BestFile(int mode, int level) const;
  std::filesystem::path LastFile(int mode, int level) const;
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::optional<RunRecord> Read(const std::filesystem::path& file, std::vector<std::string>& messages) const;
  bool Write(const std::filesystem::path& file, const RunRecord& run, std::vector<std::string>& messages) const;

  std::filesystem::path folder_;
};

/// The folder runs are kept in beside a profile file: `<profile's folder>/runs`.
std::filesystem::path RunsFolderBeside(const std::filesystem::path& profile);

/// A whole file, at most `maxBytes`; nullopt when it cannot be read or is larger.
std::optional<std::vector<uint8_t>> ReadSmallFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace runner
