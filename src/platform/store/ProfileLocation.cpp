#include "platform/store/ProfileLocation.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
/// Relative values are ignored, as the base directory rules for desktops ask.
bool Usable(const char* directory) { return directory && *directory && fs::path(directory).is_absolute(); }
}  // namespace

fs::path ProfileLocation::Default() { return Resolve(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

fs::path ProfileLocation::Resolve(const char* xdgDataHome, const char* home) {
  fs::path base;
  if (Usable(xdgDataHome))
    base = xdgDataHome;
  else if (Usable(home))
    base = fs::path(home) / ".local" / "share";
  else
    return {};
  return base / "bus-game" / "profile.sqlite";
}

bool ProfileLocation::PrepareDirectory(const fs::path& file) {
  if (!file.has_parent_path()) return true;
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  return !error && fs::is_directory(file.parent_path(), error);
}

}  // namespace engine
