#pragma once

#include <filesystem>

namespace engine {

/// Where the player's save lives unless `--profile PATH` says otherwise:
/// $XDG_DATA_HOME/bus-game/profile.sqlite, else ~/.local/share/bus-game/profile.sqlite.
class ProfileLocation {
 public:
  /// From the environment; empty when neither variable gives an absolute directory.
  static std::filesystem::path Default();
  /// The same rule over given values (either may be null).
  static std::filesystem::path Resolve(const char* xdgDataHome, const char* home);
  /// Creates the directory that will hold `file`; false when it cannot be made.
  static bool PrepareDirectory(const std::filesystem::path& file);
};

}  // namespace engine
