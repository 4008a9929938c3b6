/*
 * Keeps runs as files in a folder, replacing them through a temporary file and a rename. Reads are
 * bounded in size, and failures come back as false or nullopt.
 */
#include "runner/FolderShelf.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace runner {

namespace fs = std::filesystem;

namespace {

/// Far beyond any run; a larger file is not read into memory.
constexpr std::uintmax_t kMaxRunBytes = 32u << 20;

/// The first `<file>.<why>-<N>` not taken yet.
fs::path AsideName(const fs::path& file, std::string_view why) {
  // For a file "a" and the reason "bad" this tries "a.bad-1", then "a.bad-2", so files set aside
  // earlier keep their names.
  std::error_code error;
  for (int n = 1;; ++n) {
    fs::path target = file;
    std::string suffix = ".";
    suffix.append(why).append("-").append(std::to_string(n));
    target += suffix;
    if (!fs::exists(target, error)) return target;
  }
}

}  // namespace

bool WriteFileAtomically(const fs::path& file, const std::vector<uint8_t>& bytes) {
  fs::path temporary = file;
  temporary += ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t written = 0;
  // A single write may take just part of the data, so the loop continues from the count so far. An
  // error leaves the count short, which the check below turns into failure.
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // The bytes reach the disk before the name does: a crash leaves the old file or the new one.
  bool ok = written == bytes.size() && ::fsync(fd) == 0;
  // Close comes first in the expression so that the descriptor is released even when writing or
  // syncing has failed.
  ok = ::close(fd) == 0 && ok;
  std::error_code error;
  if (ok) fs::rename(temporary, file, error);
  if (!ok || error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> ReadSmallFile(const fs::path& file, std::uintmax_t maxBytes) {
  std::error_code error;
  std::uintmax_t size = fs::file_size(file, error);
  // A missing file ends here, since its size cannot be read. An empty file passes and gives an
  // empty vector, not nullopt.
  if (error || size > maxBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool FolderShelf::Has(const std::string& name) {
  std::error_code error;
  return fs::exists(folder_ / name, error);
}

std::optional<std::vector<uint8_t>> FolderShelf::Read(const std::string& name) {
  return ReadSmallFile(folder_ / name, kMaxRunBytes);
}

bool FolderShelf::Write(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::error_code error;
  // The error is not looked at here: if the folder could not be made, opening the temporary file
  // inside it fails and Write returns false.
  fs::create_directories(folder_, error);
  return WriteFileAtomically(folder_ / name, bytes);
}

std::optional<std::string> FolderShelf::SetAside(const std::string& name, std::string_view why) {
  const fs::path aside = AsideName(folder_ / name, why);
  std::error_code error;
  // The new name lies in the same folder, so the file is renamed without copying. Afterwards the
  // old name is free for a new run.
  fs::rename(folder_ / name, aside, error);
  if (error) return std::nullopt;
  return aside.string();
}

}  // namespace runner
