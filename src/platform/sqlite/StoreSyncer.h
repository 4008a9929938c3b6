#pragma once
// Puts the save's journal on stable storage off the frame thread. Commits only reach the
// operating system (a crash of the game keeps them, a power cut may not); this thread syncs
// them soon after, through a connection of its own, so a write never waits on the disk.
// Writes are gathered for up to kGatherSeconds and then synced together: every write is on
// the disk within that time plus one sync. Sync() syncs at once and returns when it is done,
// for the moments that must not lose anything (exit, scene loads, focus loss, signals).

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

class StoreSyncer {
 public:
  static constexpr double kGatherSeconds = 0.1;

  /// Null when the file cannot be opened a second time; the store then syncs itself.
  static std::unique_ptr<StoreSyncer> Start(const std::filesystem::path& file);

  StoreSyncer(const StoreSyncer&) = delete;
  StoreSyncer& operator=(const StoreSyncer&) = delete;
  /// Syncs what is left, then stops the thread.
  ~StoreSyncer();

  /// A commit has returned; it will be synced soon. Never waits on the disk.
  void Committed();
  /// Returns once every commit announced so far is on stable storage (or syncing failed).
  void Sync();

 private:
  explicit StoreSyncer(sqlite3* db);
  void Run();
  /// Checkpoints the journal; SQLite syncs the journal before it copies anything.
  bool SyncJournal();

  sqlite3* db_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  uint64_t committed_ = 0;  ///< commits announced
  uint64_t synced_ = 0;     ///< commits known to be on stable storage
  bool urgent_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
