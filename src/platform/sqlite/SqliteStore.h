#pragma once
// The player's progress on disk: one SQLite file in WAL mode, one table of integers under
// text keys, held in memory once opened. Every write is its own transaction, so a write that
// returned survives a crash of the process, and a syncer thread puts it on stable storage
// soon after. A write the disk refuses (full, failing) is held in memory and tried again with
// the next write and at each sync, so the disk only ever holds a state the game had. One copy
// of the game owns a profile at a time. A file that is not ours, or is
// damaged, is moved aside (never overwritten or deleted) and the game starts again from
// defaults; anything but a regular file is refused.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/IntStore.h"
#include "platform/store/PendingWrites.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class ProfileLock;
class StoreSyncer;

class SqliteStore : public IntStore {
 public:
  struct OpenResult {
    /// Never null: the file store, or a store in memory when the file cannot be used.
    std::unique_ptr<IntStore> store;
    /// True when `store` writes to the file.
    bool persistent = false;
    /// What happened to the file (set aside, unwritable, ...); already printed to stderr.
    /// The caller hands them to the error log once the engine runs.
    std::vector<std::string> messages;
  };

  /// Application id in the file header ("BUSG"): marks the file as a save of this game.
  static constexpr int kApplicationId = 0x42555347;
  static constexpr int kFormatVersion = 1;

  static OpenResult Open(const std::filesystem::path& requested);

  /// Only Open makes these.
  class Passkey {
    friend class SqliteStore;
    Passkey() = default;
  };
  /// Takes over an open connection to a checked file.
  SqliteStore(Passkey, sqlite3* db);
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;
  ~SqliteStore() override;

  std::optional<int32_t> Read(std::string_view key) override;
  bool Write(std::string_view key, int32_t value) override;
  std::vector<std::pair<std::string, int32_t>> Entries() override;
  /// Also tries the held writes again first.
  void Sync() override;
  bool HoldsUnsavedWrites() const override;

 private:
  bool Prepare();
  bool Load();
  void StartSyncing(const std::filesystem::path& file, ProfileLock lock);
  /// One write as its own transaction; false when the disk refused it.
  bool Commit(std::string_view key, int32_t value);
  bool CommitPending();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
  sqlite3_stmt* entries_ = nullptr;
  /// Every stored value, and the values of writes that did not reach the file.
  std::map<std::string, int32_t, std::less<>> values_;
  /// Writes the disk refused; empty while everything is saved.
  PendingWrites pending_;
  std::unique_ptr<ProfileLock> lock_;
  std::unique_ptr<StoreSyncer> syncer_;
};

}  // namespace engine
