#pragma once
// How a front end hands the world a file the player asked to share: the desktop and the headless
// runner write it into a folder the player can find (FolderSharing), the browser makes a link of
// it and copies that to the clipboard. What to tell the player comes back once, at once or later
// (the browser's clipboard answers a moment after), always on the main thread between frames.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSharing {
 public:
  /// What to tell the player; `shared` false when the file did not get out.
  using Told = std::function<void(bool shared, std::string message)>;

  virtual ~FileSharing() = default;
  /// Shares `bytes` as a file called `name` (letters, digits, '.', '-' and '_'; no leading dot).
  virtual void Share(std::string_view name, std::vector<uint8_t> bytes, Told told) = 0;
};

/// Whether `name` is a plain file name as FileSharing takes it.
bool PlainFileName(std::string_view name);

}  // namespace engine
