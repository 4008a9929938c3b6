#pragma once
// The player's progress in a browser's key-value storage (localStorage): text values under
// text keys, each write kept at once. The storage itself comes from the browser shell through
// TextStorage, so the rules here run (and are tested) on every target:
// - our keys carry a prefix, so other pages of the same site keep theirs;
// - a stored value that is not a 32-bit integer is set aside under "<key>.damaged", reported,
//   and the game reads that key as never written;
// - a browser that refuses storage (private windows, quota, disabled) is reported once and play
//   goes on in memory.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/IntStore.h"

namespace engine {

/// Text storage as a browser offers it. Every call may fail; a failure is reported by the
/// result, never thrown.
class TextStorage {
 public:
  virtual ~TextStorage() = default;
  /// False when the browser refuses any storage at all.
  virtual bool Available() = 0;
  virtual std::optional<std::string> Get(const std::string& key) = 0;
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
  virtual std::vector<std::string> Keys() = 0;
};

class BrowserStore : public IntStore {
 public:
  static constexpr std::string_view kPrefix = "bus-game/";
  static constexpr std::string_view kDamagedSuffix = ".damaged";

  struct OpenResult {
    /// Never null: the browser store, or a store in memory when the browser refuses storage.
    std::unique_ptr<IntStore> store;
    bool persistent = false;
    /// What was found (damaged values set aside, storage refused); for the error log.
    std::vector<std::string> messages;
  };

  /// Checks every stored value of ours, setting aside those that are not integers.
  static OpenResult Open(TextStorage& storage);

  explicit BrowserStore(TextStorage& storage) : storage_(storage) {}

  std::optional<int32_t> Read(std::string_view key) override;
  bool Write(std::string_view key, int32_t value) override;
  std::vector<std::pair<std::string, int32_t>> Entries() override;

 private:
  /// Moves every stored value that does not parse aside; one message per value moved.
  void SetAsideDamaged(std::vector<std::string>& messages);

  TextStorage& storage_;
  /// Values the browser would not take (quota); they hold for this visit.
  std::map<std::string, int32_t, std::less<>> unsaved_;
};

/// A whole decimal number in 32 bits, nothing before or after it; otherwise nothing.
std::optional<int32_t> ParseStoredInt(std::string_view text);

}  // namespace engine
