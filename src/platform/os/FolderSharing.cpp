#include "platform/os/FolderSharing.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

/// Far more shares of one name than a player makes; past it the folder is not searched on.
constexpr int kMaxSameName = 1000;

/// "city-3-2m41s.run" for the first, then "city-3-2m41s-2.run", ...
std::string Numbered(std::string_view name, int n) {
  if (n == 1) return std::string(name);
  const size_t dot = name.rfind('.');
  const std::string_view stem = name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
  return std::string(stem) + "-" + std::to_string(n) + std::string(extension);
}

/// Writes all of `bytes` and flushes them to the disk; false on any failure.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return ::fsync(fd) == 0;
}

}  // namespace

std::string ShownPath(const fs::path& path) {
  const char* home = std::getenv("HOME");
  const std::string text = path.string();
  if (!home || !*home) return text;
  const std::string prefix = fs::path(home).lexically_normal().string();
  if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0 && text[prefix.size()] == '/')
    return std::string("~").append(text, prefix.size(), std::string::npos);
  return text;
}

fs::path FolderSharing::Write(std::string_view name, const std::vector<uint8_t>& bytes, std::string& problem) const {
  std::error_code error;
  fs::create_directories(folder_, error);
  for (int n = 1; n <= kMaxSameName; ++n) {
    const fs::path file = folder_ / Numbered(name, n);
    // O_EXCL: a file already there (or a link planted in its place) is never written through.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      problem = std::strerror(errno);
      return {};
    }
    const bool ok = WriteAll(fd, bytes);
    if (::close(fd) == 0 && ok) return file;
    problem = "the disk refused it";
    fs::remove(file, error);  // a half-written file is no share
    return {};
  }
  problem = "too many files of that name";
  return {};
}

void FolderSharing::Share(std::string_view name, std::vector<uint8_t> bytes, Told told) {
  if (!PlainFileName(name)) return told(false, "This can't be saved under the name \"" + std::string(name) + "\"");
  std::string problem;
  const fs::path file = Write(name, bytes, problem);
  if (file.empty()) return told(false, "Not saved: " + problem + " (" + ShownPath(folder_) + ")");
  told(true, "Saved as " + ShownPath(file));
}

}  // namespace engine
