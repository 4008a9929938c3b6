#include "platform/store/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

namespace {

/// Never follows a link and never blocks: a FIFO planted at the name must not hang the game.
int OpenLockFile(const std::filesystem::path& path) {
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  // A lock file left by another user of a shared profile may only be readable: flock works
  // on a read-only descriptor too.
  if (fd < 0 && errno == EACCES) fd = open(path.c_str(), O_RDONLY | kFlags);
  return fd;
}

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

ProfileLock::ProfileLock(ProfileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::kUnavailable)),
      reason_(std::move(other.reason_)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::kUnavailable);
    reason_ = std::move(other.reason_);
  }
  return *this;
}

ProfileLock::~ProfileLock() { Release(); }

// The lock file stays: removing it would let a third copy lock a fresh file while a second
// still holds the old one.
void ProfileLock::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace engine
