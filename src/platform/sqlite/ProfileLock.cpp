#include "platform/sqlite/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

/// Never follows a link and never blocks: a FIFO planted at the name must not hang the game.
int OpenLockFile(const std::filesystem::path& path) {
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  if (fd >= 0 || errno != EACCES) return fd;
  // A lock file left by another user of a shared profile may only be readable: flock works
  // on a read-only descriptor too. When there is none, the folder refused to make one, and
  // that is the cause to report.
  fd = open(path.c_str(), O_RDONLY | kFlags);
  if (fd < 0 && errno == ENOENT) errno = EACCES;
  return fd;
}

using FileIdentity = std::pair<dev_t, ino_t>;

/// The save files this process holds. Closing any descriptor of a file drops every lock the
/// process holds on it, SQLite's own included, so a save another store of this process has
/// open is answered from here, and a descriptor opened on it by a race is kept until that
/// store lets go.
class HeldSaves {
 public:
  static HeldSaves& Get() {
    static HeldSaves saves;
    return saves;
  }
  bool Holds(const FileIdentity& identity) {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_.count(identity) != 0;
  }
  /// False when the file is held here already; `fd` is then kept with it.
  bool Claim(const FileIdentity& identity, int fd) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto [entry, claimed] = held_.try_emplace(identity);
    if (!claimed) entry->second.push_back(fd);
    return claimed;
  }
  void Let(const FileIdentity& identity) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto entry = held_.find(identity);
    if (entry == held_.end()) return;
    for (int parked : entry->second) close(parked);
    held_.erase(entry);
  }

 private:
  std::mutex mutex_;
  std::map<FileIdentity, std::vector<int>> held_;
};

FileIdentity IdentityOf(const struct stat& info) { return {info.st_dev, info.st_ino}; }

}  // namespace

ProfileLock ProfileLock::Acquire(const std::filesystem::path& file) {
  ProfileLock lock;
  std::filesystem::path path = file;
  path += ".lock";
  lock.fd_ = OpenLockFile(path);
  if (lock.fd_ < 0) {
    lock.reason_ = path.string() + " cannot be opened (" + std::strerror(errno) + ")";
    return lock;
  }
  struct stat info {};
  if (fstat(lock.fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    lock.reason_ = path.string() + " is not a regular file";
    lock.Release();
    return lock;
  }
  if (flock(lock.fd_, LOCK_EX | LOCK_NB) == 0) {
    lock.state_ = State::kHeld;
    return lock;
  }
  const int error = errno;
  lock.Release();
  if (error == EWOULDBLOCK) {
    lock.state_ = State::kInUse;
  } else {
    lock.reason_ = path.string() + " cannot be locked (" + std::strerror(error) + ")";
  }
  return lock;
}

ProfileLock::State ProfileLock::LockSave(const std::filesystem::path& file) {
  ReleaseSave();
  struct stat info {};
  if (stat(file.c_str(), &info) == 0 && HeldSaves::Get().Holds(IdentityOf(info))) return State::kInUse;
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    reason_ = file.string() + " cannot be opened (" + std::strerror(errno) + ")";
    return State::kUnavailable;
  }
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    reason_ = file.string() + " is not a regular file";
    return State::kUnavailable;
  }
  if (!HeldSaves::Get().Claim(IdentityOf(info), fd)) return State::kInUse;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    HeldSaves::Get().Let(IdentityOf(info));
    close(fd);
    if (error == EWOULDBLOCK) return State::kInUse;
    reason_ = file.string() + " cannot be locked (" + std::strerror(error) + ")";
    return State::kUnavailable;
  }
  saveFd_ = fd;
  return State::kHeld;
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      saveFd_(std::exchange(other.saveFd_, -1)),
      state_(std::exchange(other.state_, State::kUnavailable)),
      reason_(std::move(other.reason_)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    saveFd_ = std::exchange(other.saveFd_, -1);
    state_ = std::exchange(other.state_, State::kUnavailable);
    reason_ = std::move(other.reason_);
  }
  return *this;
}

ProfileLock::~ProfileLock() { Release(); }

void ProfileLock::ReleaseSave() {
  if (saveFd_ < 0) return;
  struct stat info {};
  const bool known = fstat(saveFd_, &info) == 0;
  close(saveFd_);
  saveFd_ = -1;
  if (known) HeldSaves::Get().Let(IdentityOf(info));
}

// The lock file stays: removing it would let a third copy lock a fresh file while a second
// still holds the old one.
void ProfileLock::Release() {
  ReleaseSave();
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace engine
