#include "runner/RunKeeper.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

namespace runner {

namespace fs = std::filesystem;

namespace {

/// Far beyond any run; a larger file is not read into memory.
constexpr std::uintmax_t kMaxRunBytes = 32u << 20;

/// The first `<file>.damaged-<N>` not taken yet.
fs::path AsideName(const fs::path& file) {
  std::error_code error;
  for (int n = 1;; ++n) {
    fs::path target = file;
    target += ".damaged-" + std::to_string(n);
    if (!fs::exists(target, error)) return target;
  }
}

}  // namespace

std::string LevelFileName(int mode, int level) {
  return std::string(mode == 1 ? "offroad-" : "city-") + std::to_string(level + 1);
}

std::optional<std::pair<int, int>> ParseLevelFileName(std::string_view name) {
  int mode = 0;
  if (name.starts_with("city-")) {
    name.remove_prefix(5);
  } else if (name.starts_with("offroad-")) {
    mode = 1;
    name.remove_prefix(8);
  } else {
    return std::nullopt;
  }
  int shown = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), shown);
  if (error != std::errc() || end != name.data() + name.size() || shown < 1 || shown > 10) return std::nullopt;
  return std::pair{mode, shown - 1};
}

bool WriteFileAtomically(const fs::path& file, const std::vector<uint8_t>& bytes) {
  fs::path temporary = file;
  temporary += ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // The bytes reach the disk before the name does: a crash leaves the old file or the new one.
  bool ok = written == bytes.size() && ::fsync(fd) == 0;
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
  if (error || size > maxBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

fs::path RunsFolderBeside(const fs::path& profile) { return profile.parent_path() / "runs"; }

fs::path RunKeeper::BestFile(int mode, int level) const { return folder_ / (LevelFileName(mode, level) + ".best.run"); }
fs::path RunKeeper::LastFile(int mode, int level) const { return folder_ / (LevelFileName(mode, level) + ".last.run"); }

std::optional<RunRecord> RunKeeper::Best(int mode, int level, std::vector<std::string>& messages) const {
  return Read(BestFile(mode, level), messages);
}

std::optional<RunRecord> RunKeeper::Last(int mode, int level, std::vector<std::string>& messages) const {
  return Read(LastFile(mode, level), messages);
}

std::optional<RunRecord> RunKeeper::Read(const fs::path& file, std::vector<std::string>& messages) const {
  std::error_code error;
  if (!fs::exists(file, error)) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = ReadSmallFile(file, kMaxRunBytes);
  DecodedRun decoded = bytes ? DecodeRun(*bytes) : DecodedRun{std::nullopt, "it cannot be read"};
  if (decoded.run) return std::move(decoded.run);
  fs::path aside = AsideName(file);
  fs::rename(file, aside, error);
  messages.push_back("the run " + file.string() + " is damaged (" + decoded.error +
                     "): " + (error ? "it cannot be moved aside" : "set aside as " + aside.string()));
  return std::nullopt;
}

bool RunKeeper::Write(const fs::path& file, const RunRecord& run, std::vector<std::string>& messages) const {
  if (WriteFileAtomically(file, EncodeRun(run))) return true;
  messages.push_back("the run " + file.string() + " cannot be written");
  return false;
}

RunKeeper::Kept RunKeeper::Keep(const RunRecord& run) {
  Kept kept;
  std::error_code error;
  fs::create_directories(folder_, error);
  const int mode = run.start.mode;
  const int level = run.start.level;
  std::optional<RunRecord> best = Best(mode, level, kept.messages);
  if (best) kept.previousBest = best->end.playSeconds;
  Write(LastFile(mode, level), run, kept.messages);
  if (run.end.outcome != RunOutcome::Completed) return kept;
  if (best && best->end.playSeconds <= run.end.playSeconds) return kept;
  // A damaged best that could not be moved aside is not overwritten either.
  if (fs::exists(BestFile(mode, level), error) && !best) return kept;
  kept.newBest = Write(BestFile(mode, level), run, kept.messages);
  return kept;
}

}  // namespace runner
