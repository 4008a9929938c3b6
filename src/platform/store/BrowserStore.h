#pragma once
// The player's progress in a browser's key-value storage (localStorage): text values under
// text keys, each write kept at once. The storage itself comes from the browser shell through
// TextStorage, so the rules here run (and are tested) on every target:
// - our keys carry a prefix, so other pages of the same site keep theirs;
// - a stored text that is not exactly a 32-bit integer (NULs and lone surrogates included) is
//   copied aside, exactly, under a name of its own ("<key>.damaged", "<key>.damaged-2", ...),
//   reported, and the game reads that key as never written; a text whose copy does not fit is
//   left where it is, reported, and the key's new values wait in memory until it fits;
// - a browser that refuses storage (read fails: private windows, disabled) is reported once
//   and play goes on in memory;
// - a full quota (read works, write fails) is told apart: the saved progress is read and kept,
//   and writes the browser refuses wait in memory, oldest first, tried again with each write
//   and at each sync.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/IntStore.h"
#include "platform/store/PendingWrites.h"

namespace engine {

/// Text storage as a browser offers it. Every call may fail; a failure is reported by the
/// result, never thrown.
class TextStorage {
 public:
  virtual ~TextStorage() = default;
  /// False when the browser refuses any storage at all: nothing can even be read.
  virtual bool Available() = 0;
  /// False when a write is refused now (a full quota), though reading works.
  virtual bool Writable() = 0;
  /// The whole stored text, NULs included.
  virtual std::optional<std::string> Get(const std::string& key) = 0;
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  /// Copies a stored text to another key as the storage holds it (no round trip through
  /// another encoding can change it); false when it does not fit.
  virtual bool Copy(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& key) = 0;
  virtual std::vector<std::string> Keys() = 0;
  /// False while this page saves nothing (another tab owns the profile and this one plays
  /// without saving): writes are then refused by design, not by the browser.
  virtual bool Saving() { return true; }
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
  /// Tries the waiting writes again.
  void Sync() override;
  bool HoldsUnsavedWrites() const override;

 private:
  /// Copies every stored value that does not parse aside; one message per value.
  void SetAsideDamaged(std::vector<std::string>& messages);
  /// Copies one damaged value aside and removes it; false (and left in place) when the copy
  /// does not fit.
  bool SetAside(const std::string& storageKey, std::string* keptAs);
  /// Writes the waiting values, oldest first, up to the first the browser refuses.
  bool WritePending();

  TextStorage& storage_;
  /// Writes the browser would not take yet; they hold meanwhile.
  PendingWrites pending_;
  /// Keys whose damaged text could not be copied aside: it stays, and is not written over.
  std::set<std::string, std::less<>> stuck_;
};

/// A whole decimal number in 32 bits, nothing before or after it; otherwise nothing.
std::optional<int32_t> ParseStoredInt(std::string_view text);

}  // namespace engine
