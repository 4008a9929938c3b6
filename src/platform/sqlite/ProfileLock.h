#pragma once
// One copy of the game per profile. Two locks are held, exclusively, for as long as the store
// lives: a lock file beside the save, which guards creating and setting aside under that name,
// and a lock on the save file itself, so a second name for the same file (a symbolic or a hard
// link) finds it taken too. A second copy finds one of them held and never touches the save.
// The locks go with the process, so a crash or kill -9 never leaves a profile locked.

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

  /// With the lock file held: locks the save file `file` itself (whatever name reaches it),
  /// letting go of any file locked before. kInUse when another copy holds that file.
  State LockSave(const std::filesystem::path& file);

  State GetState() const { return state_; }
  /// Why the lock file could not be used (kUnavailable).
  const std::string& Reason() const { return reason_; }

 private:
  void Release();
  void ReleaseSave();

  int fd_ = -1;
  /// The save file's own descriptor; closed only once no connection of ours uses the file.
  int saveFd_ = -1;
  State state_ = State::kUnavailable;
  std::string reason_;
};

}  // namespace engine
