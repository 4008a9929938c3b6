#pragma once
// Shared files written into one folder (made when the first is written, as the player's own):
// a new file each time, never over another ("city-3-2m41s.run", then "city-3-2m41s-2.run"),
// whole or not at all, opened directly and never through a shell. The player is told its path,
// with the home folder as "~".

#include <filesystem>

#include "platform/os/FileSharing.h"

namespace engine {

class FolderSharing : public FileSharing {
 public:
  explicit FolderSharing(std::filesystem::path folder) : folder_(std::move(folder)) {}
  void Share(std::string_view name, std::vector<uint8_t> bytes, Told told) override;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  /// The file written, or empty with `problem` set.
  std::filesystem::path Write(std::string_view name, const std::vector<uint8_t>& bytes, std::string& problem) const;

  std::filesystem::path folder_;
};

/// `path` with the home folder written "~" (for showing, never for opening).
std::string ShownPath(const std::filesystem::path& path);

}  // namespace engine
