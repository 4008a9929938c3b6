#pragma once
// One copy of the game per profile. A lock file beside the save is held, exclusively, for as
// long as the store lives; a second copy finds it held and never touches the save. The lock
// goes with the process, so a crash or kill -9 never leaves a profile locked.

#include <filesystem>
#include <string>

namespace engine {

class ProfileLock {
 public:
  enum class State { kHeld, kInUse, kUnavailable };

  /// Tries once, without waiting, to lock `<file>.lock`.
  static ProfileLock Acquire(const std::filesystem::path& file);

  ProfileLock() = default;
  ProfileLock(ProfileLock&& other) noexcept;
  ProfileLock& operator=(ProfileLock&& other) noexcept;
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;
  ~ProfileLock();

  State GetState() const { return state_; }
  /// Why the lock file could not be used (kUnavailable).
  const std::string& Reason() const { return reason_; }

 private:
  void Release();

  int fd_ = -1;
  State state_ = State::kUnavailable;
  std::string reason_;
};

}  // namespace engine
