/*
 * Reads a file or standard input into a string in chunks, checking type and size on the opened
 * descriptor before reading and the size again as data arrives. `text` is complete only when
 * nothing is returned; after a stop or a read error it may hold a part.
 */
#include "platform/os/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Closes the descriptor on every return path, but only one opened here; standard input stays open.
struct Descriptor {
  int fd = -1;
  bool owned = false;
  ~Descriptor() {
    if (owned) close(fd);
  }
};

std::string SystemError(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

}  // namespace

std::string ByteCountText(size_t bytes) {
  // Only exact multiples are shortened: 65536 gives "64 KB", 1536 stays "1536 bytes".
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

std::optional<std::string> ReadBoundedFile(const std::filesystem::path& file, size_t limitBytes, std::string& text,
                                           const std::function<bool()>& stopRequested) {
  text.clear();
  Descriptor in;
  struct stat info {};
  struct stat input {};
  const bool haveInput = fstat(STDIN_FILENO, &input) == 0;
  if (file == "-") {
    in.fd = STDIN_FILENO;
  } else {
    // Never blocks on opening: a FIFO nobody writes to would hold the game here for ever.
    in.fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in.fd < 0) return SystemError("cannot be opened");
    in.owned = true;
  }
  if (fstat(in.fd, &info) != 0) return SystemError("cannot be read");
  // Lets a pipe or terminal through under another name, such as /dev/stdin.
  const bool isInput = in.fd == STDIN_FILENO || (haveInput && SameFile(info, input));
  if (!S_ISREG(info.st_mode) && !isInput) return "is not a regular file";
  if (S_ISREG(info.st_mode) && static_cast<uintmax_t>(info.st_size) > limitBytes)
    return "is larger than " + ByteCountText(limitBytes);
  // Reads should wait for data again once the open is past.
  if (in.owned) fcntl(in.fd, F_SETFL, fcntl(in.fd, F_GETFL) & ~O_NONBLOCK);

  constexpr size_t kChunk = 64 * 1024;
  for (;;) {
    if (stopRequested && stopRequested()) return "was not read to its end: the game was asked to stop";
    const size_t had = text.size();
    text.resize(had + kChunk);
    const ssize_t got = read(in.fd, text.data() + had, kChunk);
    text.resize(had + static_cast<size_t>(got > 0 ? got : 0));
    if (got == 0) return std::nullopt;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SystemError("cannot be read");
    // Catches pipes, which have no size beforehand, and files that grow meanwhile. Exactly
    // `limitBytes` is still accepted.
    if (text.size() > limitBytes) {
      text.clear();
      return "is larger than " + ByteCountText(limitBytes);
    }
  }
}

}  // namespace engine
