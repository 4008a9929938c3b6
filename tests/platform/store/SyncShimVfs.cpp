#include "platform/store/SyncShimVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

namespace storetest {

namespace {

std::mutex eventsMutex;
std::vector<FileEvent> events;
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs shimVfs;

struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
  int kind;  ///< 0 not recorded, 1 database, 2 journal
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }

void Record(sqlite3_file* file, FileEvent::Kind kind, int64_t offset = 0, std::string bytes = {}) {
  int fileKind = reinterpret_cast<ShimFile*>(file)->kind;
  if (fileKind == 0) return;
  std::lock_guard<std::mutex> lock(eventsMutex);
  events.push_back({kind, fileKind == 2, std::chrono::steady_clock::now(), offset, std::move(bytes)});
}

int Close(sqlite3_file* f) {
  int rc = Real(f)->pMethods->xClose(Real(f));
  return rc;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  int rc = Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
  if (rc == SQLITE_OK)
    Record(f, FileEvent::kWrite, offset, std::string(static_cast<const char*>(buffer), static_cast<size_t>(amount)));
  return rc;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  int rc = Real(f)->pMethods->xTruncate(Real(f), size);
  if (rc == SQLITE_OK) Record(f, FileEvent::kTruncate, size);
  return rc;
}
int Sync(sqlite3_file* f, int flags) {
  int rc = Real(f)->pMethods->xSync(Real(f), flags);
  Record(f, FileEvent::kSync);
  return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  shim->kind = (flags & SQLITE_OPEN_MAIN_DB) ? 1 : (flags & SQLITE_OPEN_WAL) ? 2 : 0;
  int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
  shim->base.pMethods = shim->real->pMethods ? &kMethods : nullptr;
  return rc;
}

}  // namespace

SyncShimVfs::SyncShimVfs() {
  realVfs = sqlite3_vfs_find(nullptr);
  shimVfs = *realVfs;
  shimVfs.zName = "sync-shim";
  shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
  shimVfs.xOpen = Open;
  shimVfs.pNext = nullptr;
  {
    std::lock_guard<std::mutex> lock(eventsMutex);
    events.clear();
  }
  sqlite3_vfs_register(&shimVfs, 1);
}

SyncShimVfs::~SyncShimVfs() {
  sqlite3_vfs_unregister(&shimVfs);
  sqlite3_vfs_register(realVfs, 1);
}

std::vector<FileEvent> SyncShimVfs::Events() const {
  std::lock_guard<std::mutex> lock(eventsMutex);
  return events;
}

size_t SyncShimVfs::Count() const {
  std::lock_guard<std::mutex> lock(eventsMutex);
  return events.size();
}

}  // namespace storetest
