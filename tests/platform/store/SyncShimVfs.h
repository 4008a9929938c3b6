#pragma once
// A SQLite VFS that passes everything to the system's and records, for the save's journal
// and database files, each write (with its bytes), truncation and sync with the moment it
// happened. Registered as the default, so the store under test uses it without knowing.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace storetest {

struct FileEvent {
  enum Kind { kWrite, kSync, kTruncate } kind;
  bool journal;  ///< the -wal file, else the database
  std::chrono::steady_clock::time_point at;
  int64_t offset = 0;  ///< a write's place, a truncation's new size
  std::string bytes;   ///< what a write wrote
};

class SyncShimVfs {
 public:
  /// Registers the shim as the default VFS; the destructor puts the previous one back.
  SyncShimVfs();
  ~SyncShimVfs();
  SyncShimVfs(const SyncShimVfs&) = delete;
  SyncShimVfs& operator=(const SyncShimVfs&) = delete;

  /// Every event so far, in order.
  std::vector<FileEvent> Events() const;
  size_t Count() const;
};

}  // namespace storetest
