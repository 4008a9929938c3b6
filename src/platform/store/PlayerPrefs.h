#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class IntStore;
class Observer;

/// The game's view of the store: read with a default, write through at once. Values are
/// cached as they are read and written, so a store that stops accepting writes leaves the
/// game running on the values in memory; the first failure is reported once, and so is the
/// first write that reaches the disk again.
class PlayerPrefs {
 public:
  /// `observer` is the owner's own observer pointer, read at each report: the owner may switch
  /// observers at any time and nothing here keeps a copy.
  PlayerPrefs(IntStore& store, Observer* const& observer) : store_(store), observer_(observer) {}

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  void SetInt(std::string_view key, int32_t value);
  bool HasKey(std::string_view key);
  /// Set-up writes (scripts, tests): stored but not reported as the game's own writes.
  void SetIntQuietly(std::string_view key, int32_t value);
  IntStore& Store() { return store_; }
  /// Every write so far on stable storage before this returns.
  void Sync();

 private:
  /// False when the write is not on the disk yet.
  bool WriteThrough(std::string_view key, int32_t value);
  /// The player hears once that progress stopped being saved, and once that it is again.
  void NotSaving();
  void Saving();

  IntStore& store_;
  Observer* const& observer_;
  std::map<std::string, int32_t, std::less<>> cache_;
  bool notSaving_ = false;
};

}  // namespace engine
