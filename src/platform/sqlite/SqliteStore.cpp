#include "platform/sqlite/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>

#include "platform/sqlite/ProfileLock.h"
#include "platform/sqlite/StoreSyncer.h"
#include "platform/store/JournalCheck.h"
#include "platform/store/MemoryStore.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

/// Holds values for this run only; every write reports that it did not reach the disk, so
/// the game's prefs report the failure once.
class UnsavedStore : public MemoryStore {
 public:
  bool Write(std::string_view key, int32_t value) override {
    MemoryStore::Write(key, value);
    return false;
  }
  bool HoldsUnsavedWrites() const override { return true; }
};

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

/// How an existing file looks to us.
struct Verdict {
  enum Kind { kOurs, kDamaged, kUnusable } kind = kOurs;
  std::string reason;
};

Db OpenDb(const fs::path& file, int flags) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return nullptr;
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, 2000);
  return db;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

/// First column of the first row as text, or the error code when the query fails.
struct Scalar {
  int rc = SQLITE_OK;
  std::string text;
  int64_t number = 0;
};

Scalar QueryScalar(sqlite3* db, const char* sql) {
  Scalar result;
  sqlite3_stmt* statement = nullptr;
  result.rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (result.rc != SQLITE_OK) return result;
  int step = sqlite3_step(statement);
  if (step == SQLITE_ROW) {
    if (const unsigned char* text = sqlite3_column_text(statement, 0))
      result.text = reinterpret_cast<const char*>(text);
    result.number = sqlite3_column_int64(statement, 0);
    result.rc = SQLITE_OK;
  } else {
    result.rc = step == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
  }
  sqlite3_finalize(statement);
  return result;
}

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

Verdict FromError(int rc, const char* what) {
  if (IsDamage(rc)) return {Verdict::kDamaged, std::string(what) + ": " + sqlite3_errstr(rc)};
  return {Verdict::kUnusable, std::string(what) + ": " + sqlite3_errstr(rc)};
}

Verdict InspectHeader(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return {Verdict::kUnusable, "it is not a regular file"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {Verdict::kUnusable, "it cannot be read"};
  std::array<char, 100> header{};
  in.read(header.data(), header.size());
  std::streamsize got = in.gcount();
  if (got == 0) return {Verdict::kDamaged, "it is empty"};
  if (got < 16 || std::memcmp(header.data(), "SQLite format 3", 16) != 0)
    return {Verdict::kDamaged, "it is not a save file"};
  if (got < static_cast<std::streamsize>(header.size())) return {Verdict::kDamaged, "it is cut short"};
  return {};
}

Verdict InspectContents(sqlite3* db) {
  Scalar check = QueryScalar(db, "PRAGMA quick_check");
  if (check.rc != SQLITE_OK) return FromError(check.rc, "it cannot be checked");
  if (check.text != "ok") return {Verdict::kDamaged, "it failed its integrity check (" + check.text + ")"};

  Scalar id = QueryScalar(db, "PRAGMA application_id");
  Scalar version = QueryScalar(db, "PRAGMA user_version");
  if (id.rc != SQLITE_OK || version.rc != SQLITE_OK) return FromError(id.rc ? id.rc : version.rc, "unreadable header");
  if (id.number != SqliteStore::kApplicationId) return {Verdict::kDamaged, "it belongs to another program"};
  if (version.number != SqliteStore::kFormatVersion)
    return {Verdict::kDamaged, "it has an unknown format version " + std::to_string(version.number)};

  Scalar others =
      QueryScalar(db, "SELECT count(*) FROM sqlite_schema WHERE name NOT IN ('prefs', 'sqlite_autoindex_prefs_1')");
  Scalar table = QueryScalar(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
  if (others.rc != SQLITE_OK || table.rc != SQLITE_OK) return FromError(others.rc ? others.rc : table.rc, "no schema");
  if (others.number != 0 || table.text != kCreateTable) return {Verdict::kDamaged, "it holds unknown tables"};

  Scalar wrong = QueryScalar(db,
                             "SELECT count(*) FROM prefs WHERE typeof(key) != 'text' OR typeof(value) != 'integer'"
                             " OR value < -2147483648 OR value > 2147483647");
  if (wrong.rc != SQLITE_OK) return FromError(wrong.rc, "its values cannot be read");
  if (wrong.number != 0) return {Verdict::kDamaged, "it holds values that are not 32-bit integers"};
  return {};
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

constexpr std::array<const char*, 3> kJournals{"-wal", "-shm", "-journal"};

/// The first `<name>.damaged-<N>` that neither a file nor a journal was set aside under.
std::optional<fs::path> FreeDamagedName(const fs::path& file) {
  for (int n = 1; n < 10000; ++n) {
    fs::path target = WithSuffix(file, ".damaged-" + std::to_string(n));
    bool taken = Exists(target);
    for (const char* journal : kJournals) taken = taken || Exists(WithSuffix(target, journal));
    if (!taken) return target;
  }
  return std::nullopt;
}

/// Moves the file and its journal to `<name>.damaged-<N>`; false when it cannot be moved.
std::optional<fs::path> SetAside(const fs::path& file) {
  std::optional<fs::path> target = FreeDamagedName(file);
  if (!target) return std::nullopt;
  std::error_code error;
  fs::rename(file, *target, error);
  if (error) return std::nullopt;
  // A journal left beside a fresh file would be replayed into it.
  for (const char* journal : kJournals) {
    if (Exists(WithSuffix(file, journal))) fs::rename(WithSuffix(file, journal), WithSuffix(*target, journal), error);
  }
  return target;
}

/// A journal with no save beside it (the save moved or deleted, or a kill between the two
/// renames of setting aside) would be merged into the fresh save: it is set aside instead.
std::vector<std::string> SetAsideOrphanJournals(const fs::path& file) {
  std::vector<std::string> moved;
  std::optional<fs::path> target;
  for (const char* journal : kJournals) {
    const fs::path orphan = WithSuffix(file, journal);
    if (!Exists(orphan)) continue;
    if (!target) target = FreeDamagedName(file);
    std::error_code error;
    if (target) fs::rename(orphan, WithSuffix(*target, journal), error);
    if (!target || error) {
      moved.push_back("the journal " + orphan.string() + " has no save beside it and cannot be moved aside");
      continue;
    }
    moved.push_back("the journal " + orphan.string() + " has no save beside it; it was kept as " +
                    WithSuffix(*target, journal).string());
  }
  return moved;
}

/// What kind of thing other than a regular file sits at `path`; empty for a file or nothing.
std::string NotARegularFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status link = fs::symlink_status(path, error);
  if (!fs::exists(link)) return {};
  switch (fs::status(path, error).type()) {
    case fs::file_type::regular:
      return {};
    case fs::file_type::directory:
      return "a directory";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    case fs::file_type::not_found:
      return "a link to nothing";
    default:
      return "not a regular file";
  }
}

/// The save or one of its journals, when one of them is not a regular file: opening it
/// could hang (a FIFO) or read a device.
std::string RefusedPath(const fs::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const fs::path path = WithSuffix(file, suffix);
    if (std::string kind = NotARegularFile(path); !kind.empty()) return path.string() + " is " + kind;
  }
  return {};
}

void SyncDirectory(const fs::path& directory) {
  int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

void RemoveLeftovers(const fs::path& temporary) {
  std::error_code error;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(temporary, suffix), error);
}

/// Builds an empty save under a temporary name and moves it into place, so the final name
/// never shows a half-made file.
std::string CreateFresh(const fs::path& file) {
  // Unique per process and per call: two copies never build under one name.
  static std::atomic<unsigned> serial{0};
  fs::path temporary = WithSuffix(file, ".new-" + std::to_string(getpid()) + "-" + std::to_string(serial.fetch_add(1)));
  RemoveLeftovers(temporary);
  {
    // Made here first, so a refusal is told by the call that met it: SQLite retries a refused
    // create as a read-only open, whose "no such file" would hide the real cause.
    const int fd = open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return std::string("cannot be created (") + std::strerror(errno) + ")";
    close(fd);
    Db db = OpenDb(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db) {
      RemoveLeftovers(temporary);
      return "cannot be created";
    }
    std::string setup = "PRAGMA application_id = " + std::to_string(SqliteStore::kApplicationId) +
                        "; PRAGMA user_version = " + std::to_string(SqliteStore::kFormatVersion) +
                        "; PRAGMA journal_mode = WAL; " + kCreateTable + ";";
    if (!Exec(db.get(), setup.c_str())) {
      std::string reason = sqlite3_errmsg(db.get());
      db.reset();
      RemoveLeftovers(temporary);
      return "cannot be created: " + reason;
    }
  }
  std::error_code error;
  fs::rename(temporary, file, error);
  if (error) {
    RemoveLeftovers(temporary);
    return "cannot be created: " + error.message();
  }
  SyncDirectory(file.parent_path());
  return {};
}

/// Every value of a checked save, or nothing when it cannot be read or is not ours.
bool CopyValues(const std::string& name, int flags, MemoryStore& copy) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return false;
  sqlite3_busy_timeout(raw, 2000);
  if (InspectContents(db.get()).kind != Verdict::kOurs) return false;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db.get(), "SELECT key, value FROM prefs", -1, &statement, nullptr) != SQLITE_OK) return false;
  while (sqlite3_step(statement) == SQLITE_ROW)
    copy.MemoryStore::Write(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                            static_cast<int32_t>(sqlite3_column_int64(statement, 1)));
  sqlite3_finalize(statement);
  return true;
}

bool NonEmpty(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) && fs::file_size(path, error) > 0;
}

/// Whatever values can still be read from a file we may not write, for this run only. The
/// journal is read too where the system lets us; where it does not, the player is told that
/// the game plays from an older state.
template <class Copy>
std::unique_ptr<IntStore> ReadableCopy(const fs::path& file, std::vector<std::string>& notes) {
  auto copy = std::make_unique<Copy>();
  // Without a journal there is nothing but the file to read, and a plain read would make an
  // empty journal and index beside a save this copy must leave as it is.
  if (NonEmpty(WithSuffix(file, "-wal")) && CopyValues(file.string(), SQLITE_OPEN_READONLY, *copy)) return copy;
  copy = std::make_unique<Copy>();
  if (!CopyValues("file:" + file.string() + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, *copy)) return copy;
  if (NonEmpty(WithSuffix(file, "-wal")))
    notes.push_back("the journal " + WithSuffix(file, "-wal").string() +
                    " cannot be read: the game plays from an older state of the save");
  return copy;
}

/// A save reached through a symbolic link is used under its own name, where SQLite keeps its
/// journal: the checks, the lock file and setting aside then all see the same files.
fs::path ThroughLinks(const fs::path& file) {
  std::error_code error;
  if (!fs::is_symlink(file, error) || !fs::is_regular_file(file, error)) return file;
  fs::path target = fs::canonical(file, error);
  return error ? file : target;
}

/// The process id in `<save>.new-<PID>-<N>[journal]`, when `name` is such a leftover.
std::optional<pid_t> CreatorOf(const std::string& name, const std::string& save) {
  const std::string prefix = save + ".new-";
  if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const char* digits = name.c_str() + prefix.size();
  const char* end = name.c_str() + name.size();
  pid_t pid = 0;
  auto [afterPid, error] = std::from_chars(digits, end, pid);
  if (error != std::errc() || afterPid == digits || *afterPid != '-' || pid <= 0) return std::nullopt;
  unsigned serial = 0;
  auto [afterSerial, serialError] = std::from_chars(afterPid + 1, end, serial);
  if (serialError != std::errc() || afterSerial == afterPid + 1) return std::nullopt;
  const std::string_view rest(afterSerial, static_cast<size_t>(end - afterSerial));
  if (!rest.empty() && rest != "-wal" && rest != "-shm" && rest != "-journal") return std::nullopt;
  return pid;
}

/// Half-made saves of a creation that died (a kill between making and moving into place).
/// Only ever empty saves of this game, and removed only when no live process owns them.
void RemoveDeadCreations(const fs::path& file) {
  std::error_code error;
  const fs::path directory = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string save = file.filename().string();
  for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
    std::optional<pid_t> creator = CreatorOf(entry->path().filename().string(), save);
    if (!creator || !entry->is_regular_file(error)) continue;
    if (kill(*creator, 0) == 0 || errno != ESRCH) continue;
    std::error_code removeError;
    fs::remove(entry->path(), removeError);
  }
}

/// `<save>-wal.damaged-<UTC time>`, with a number after it when that name is taken.
std::optional<fs::path> FreeJournalCopyName(const fs::path& journal) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const fs::path base = WithSuffix(journal, std::string(".damaged-") + stamp);
  if (!Exists(base)) return base;
  for (int n = 2; n < 10000; ++n) {
    fs::path numbered = base;
    numbered += '-';
    numbered += std::to_string(n);
    if (!Exists(numbered)) return numbered;
  }
  return std::nullopt;
}

/// A journal that does not check out is copied aside before SQLite reads what it can of it
/// and drops the rest; the message is empty when the journal is whole.
std::string KeepDamagedJournal(const fs::path& file) {
  const fs::path journal = WithSuffix(file, "-wal");
  JournalVerdict verdict = CheckJournal(journal);
  if (!verdict.damaged) return {};
  std::optional<fs::path> copy = FreeJournalCopyName(journal);
  std::error_code error;
  if (copy) fs::copy_file(journal, *copy, fs::copy_options::none, error);
  if (!copy || error)
    return "the journal " + journal.string() + " is damaged (" + verdict.reason + ") and no copy of it could be kept" +
           (error ? " (" + error.message() + ")" : std::string());
  if (int fd = open(copy->c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
    fsync(fd);
    close(fd);
  }
  SyncDirectory(copy->parent_path());
  return "the journal " + journal.string() + " is damaged (" + verdict.reason + "); it was kept as " + copy->string() +
         " and the game plays from the last state that reads back whole";
}

/// Which of the save's journal files were there before this copy looked at it.
struct JournalFiles {
  bool wal = false;
  bool shm = false;

  static JournalFiles Of(const fs::path& file) {
    return {Exists(WithSuffix(file, "-wal")), Exists(WithSuffix(file, "-shm"))};
  }

  /// Opening a save SQLite then cannot write leaves an empty journal and its index; a copy
  /// holding the locks removes the ones it made, so a refused save is left as it was found.
  void RemoveMadeSince(const fs::path& file) const {
    std::error_code error;
    const fs::path walPath = WithSuffix(file, "-wal");
    if (!wal && Exists(walPath) && fs::is_regular_file(walPath, error) && fs::file_size(walPath, error) == 0)
      fs::remove(walPath, error);
    if (!shm && !Exists(walPath)) fs::remove(WithSuffix(file, "-shm"), error);
  }
};

SqliteStore::OpenResult InMemory(SqliteStore::OpenResult result, std::unique_ptr<IntStore> store) {
  result.store = std::move(store);
  result.persistent = false;
  return result;
}

/// An empty view may carry no pointer, which SQLite would bind as NULL instead of "".
const char* KeyText(std::string_view key) { return key.data() ? key.data() : ""; }

void Tell(SqliteStore::OpenResult& result, const std::string& message) {
  std::cerr << "bus-game: " << message << '\n';
  result.messages.push_back(message);
}

/// Another copy owns the save: this one reads what it can and never writes, creates or sets
/// anything aside. The player was told once; the writes of this copy are meant to stay in memory.
SqliteStore::OpenResult PlayBeside(SqliteStore::OpenResult result, const fs::path& file, const std::string& message) {
  std::vector<std::string> notes;
  Tell(result, message);
  std::unique_ptr<IntStore> copy = ReadableCopy<MemoryStore>(file, notes);
  for (const std::string& note : notes) Tell(result, note);
  return InMemory(std::move(result), std::move(copy));
}

}  // namespace

SqliteStore::OpenResult SqliteStore::Open(const fs::path& requested) {
  OpenResult result;
  const fs::path file = ThroughLinks(requested);
  const std::string name = "the save file " + file.string();
  const std::string inMemory = "; progress is kept in memory for this run only";
  const std::string inUse = "the profile " + file.string() + " is in use by another copy of the game" + inMemory;
  std::error_code error;
  if (file.empty()) {
    Tell(result, "no save file was named" + inMemory);
    return InMemory(std::move(result), std::make_unique<UnsavedStore>());
  }
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  if (error) {
    Tell(result, name + " cannot be created (" + error.message() + ")" + inMemory);
    return InMemory(std::move(result), std::make_unique<UnsavedStore>());
  }
  if (std::string refused = RefusedPath(file); !refused.empty()) {
    Tell(result, name + " is not used: " + refused + inMemory);
    return InMemory(std::move(result), std::make_unique<UnsavedStore>());
  }
  ProfileLock lock = ProfileLock::Acquire(file);
  if (lock.GetState() != ProfileLock::State::kHeld)
    return PlayBeside(std::move(result), file,
                      lock.GetState() == ProfileLock::State::kInUse
                          ? inUse
                          : name + " cannot be written: " + lock.Reason() + inMemory);
  RemoveDeadCreations(file);

  for (int attempt = 0; attempt < 2; ++attempt) {
    Verdict verdict;
    if (!Exists(file)) {
      for (const std::string& orphan : SetAsideOrphanJournals(file)) Tell(result, orphan);
      if (std::string failure = CreateFresh(file); !failure.empty()) {
        Tell(result, name + " " + failure + inMemory);
        return InMemory(std::move(result), std::make_unique<UnsavedStore>());
      }
    }
    // Another name for the same file (a link) is another lock file: the file's own lock
    // tells the copies apart.
    if (const ProfileLock::State saveLock = lock.LockSave(file); saveLock != ProfileLock::State::kHeld)
      return PlayBeside(
          std::move(result), file,
          saveLock == ProfileLock::State::kInUse ? inUse : name + " is not usable: " + lock.Reason() + inMemory);
    const JournalFiles journalsBefore = JournalFiles::Of(file);
    if (std::string kept = KeepDamagedJournal(file); !kept.empty()) Tell(result, kept);
    verdict = InspectHeader(file);
    Db db;
    if (verdict.kind == Verdict::kOurs) {
      db = OpenDb(file, SQLITE_OPEN_READWRITE);
      verdict = db ? InspectContents(db.get()) : Verdict{Verdict::kUnusable, "it cannot be opened"};
    }
    if (verdict.kind == Verdict::kOurs && db) {
      Scalar mode = QueryScalar(db.get(), "PRAGMA journal_mode = WAL");
      bool writable = mode.rc == SQLITE_OK && mode.text == "wal" && !sqlite3_db_readonly(db.get(), "main") &&
                      Exec(db.get(), "PRAGMA synchronous = NORMAL");
      if (!writable) verdict = {Verdict::kUnusable, "it cannot be written"};
    }
    if (verdict.kind == Verdict::kOurs) {
      auto store = std::make_unique<SqliteStore>(Passkey{}, db.release());
      if (store->Prepare() && store->Load()) {
        store->StartSyncing(file, std::move(lock));
        result.store = std::move(store);
        result.persistent = true;
        return result;
      }
      verdict = {Verdict::kUnusable, "it cannot be used"};
    }
    db.reset();
    if (verdict.kind == Verdict::kUnusable) {
      Tell(result, name + " is not usable: " + verdict.reason + inMemory);
      std::vector<std::string> notes;
      std::unique_ptr<IntStore> copy = ReadableCopy<UnsavedStore>(file, notes);
      journalsBefore.RemoveMadeSince(file);
      for (const std::string& note : notes) Tell(result, note);
      return InMemory(std::move(result), std::move(copy));
    }
    std::optional<fs::path> aside = SetAside(file);
    if (!aside) {
      Tell(result, name + " is damaged (" + verdict.reason + ") and cannot be moved aside" + inMemory);
      return InMemory(std::move(result), std::make_unique<UnsavedStore>());
    }
    Tell(result, name + " is damaged (" + verdict.reason + "); it was kept as " + aside->string() +
                     " and the game starts from a fresh save");
  }
  Tell(result, name + " cannot be made usable" + inMemory);
  return InMemory(std::move(result), std::make_unique<UnsavedStore>());
}

SqliteStore::SqliteStore(Passkey, sqlite3* db) : db_(db) {}

// The syncer goes first: its last sync covers every write, then the connection closes.
SqliteStore::~SqliteStore() {
  Sync();
  syncer_.reset();
  sqlite3_finalize(write_);
  sqlite3_finalize(entries_);
  sqlite3_close_v2(db_);
}

bool SqliteStore::Prepare() {
  return sqlite3_prepare_v3(db_,
                            "INSERT INTO prefs(key, value) VALUES(?1, ?2)"
                            " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db_, "SELECT key, value FROM prefs ORDER BY key", -1, SQLITE_PREPARE_PERSISTENT, &entries_,
                            nullptr) == SQLITE_OK;
}

// The table holds a few dozen integers and this process is its only writer (it holds the
// profile's lock), so it is read once and every later read is a memory read.
bool SqliteStore::Load() {
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(entries_)) == SQLITE_ROW)
    values_.insert_or_assign(reinterpret_cast<const char*>(sqlite3_column_text(entries_, 0)),
                             static_cast<int32_t>(sqlite3_column_int64(entries_, 1)));
  sqlite3_reset(entries_);
  return rc == SQLITE_DONE;
}

void SqliteStore::StartSyncing(const fs::path& file, ProfileLock lock) {
  lock_ = std::make_unique<ProfileLock>(std::move(lock));
  syncer_ = StoreSyncer::Start(file);
  // Checkpoints sync, so they belong to the syncer; without one every commit syncs itself.
  Exec(db_, syncer_ ? "PRAGMA wal_autocheckpoint = 0" : "PRAGMA synchronous = FULL");
}

std::optional<int32_t> SqliteStore::Read(std::string_view key) {
  if (auto found = values_.find(key); found != values_.end()) return found->second;
  return std::nullopt;
}

bool SqliteStore::Write(std::string_view key, int32_t value) {
  if (auto found = values_.find(key); found != values_.end())
    found->second = value;
  else
    values_.emplace(std::string(key), value);
  if (pending_.Empty() && Commit(key, value)) {
    if (syncer_) syncer_->Committed();
    return true;
  }
  // Held writes go to the disk together, so it moves from the last state it held straight to
  // the newest one.
  pending_.Hold(key, value);
  return CommitPending();
}

bool SqliteStore::Commit(std::string_view key, int32_t value) {
  sqlite3_bind_text(write_, 1, KeyText(key), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int64(write_, 2, value);
  bool saved = sqlite3_step(write_) == SQLITE_DONE;
  sqlite3_reset(write_);
  sqlite3_clear_bindings(write_);
  return saved;
}

// One transaction for every held write, oldest first: it reaches the disk whole or not at
// all, so the disk only ever holds a state the game had.
bool SqliteStore::CommitPending() {
  if (pending_.Empty()) return true;
  bool saved = Exec(db_, "BEGIN IMMEDIATE");
  for (size_t i = 0; saved && i < pending_.Size(); ++i) saved = Commit(pending_[i].first, pending_[i].second);
  saved = saved && Exec(db_, "COMMIT");
  if (!saved) {
    // A refused statement may have ended the transaction already.
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    return false;
  }
  pending_.Written(pending_.Size());
  if (syncer_) syncer_->Committed();
  return true;
}

std::vector<std::pair<std::string, int32_t>> SqliteStore::Entries() { return {values_.begin(), values_.end()}; }

void SqliteStore::Sync() {
  CommitPending();
  if (syncer_) syncer_->Sync();
  // A journal synced and copied into the save starts again from its beginning: the room a
  // full disk refused the held writes may be there now.
  if (!pending_.Empty() && CommitPending() && syncer_) syncer_->Sync();
}

bool SqliteStore::HoldsUnsavedWrites() const { return !pending_.Empty(); }

}  // namespace engine
