#include "platform/sqlite/StoreSyncer.h"

#include <sqlite3.h>

#include <chrono>

namespace engine {

std::unique_ptr<StoreSyncer> StoreSyncer::Start(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  // NORMAL syncs the journal before each checkpoint and the database after it.
  sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  return std::unique_ptr<StoreSyncer>(new StoreSyncer(db));
}

StoreSyncer::StoreSyncer(sqlite3* db) : db_(db) {
  thread_ = std::thread([this] { Run(); });
}

StoreSyncer::~StoreSyncer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_.notify_one();
  thread_.join();
  sqlite3_close_v2(db_);
}

void StoreSyncer::Committed() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++committed_;
  }
  work_.notify_one();
}

void StoreSyncer::Sync() {
  std::unique_lock<std::mutex> lock(mutex_);
  const uint64_t target = committed_;
  if (synced_ >= target) return;
  urgent_ = true;
  work_.notify_one();
  done_.wait(lock, [&] { return synced_ >= target; });
}

void StoreSyncer::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return stopping_ || urgent_ || committed_ > synced_; });
    if (!urgent_ && !stopping_)
      work_.wait_for(lock, std::chrono::duration<double>(kGatherSeconds), [&] { return stopping_ || urgent_; });
    const uint64_t target = committed_;
    urgent_ = false;
    if (target > synced_) {
      lock.unlock();
      // A failed sync is not retried for ever: the commits still survive a crash of the game,
      // and waiting callers must not hang on a disk that refuses.
      SyncJournal();
      lock.lock();
      synced_ = target;
      done_.notify_all();
    }
    if (stopping_ && committed_ <= synced_) return;
  }
}

bool StoreSyncer::SyncJournal() {
  for (int attempt = 0; attempt < 3; ++attempt) {
    int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) return false;
  }
  return false;
}

}  // namespace engine
