// A save that nobody can lose: one copy per profile, fresh profiles made once, odd files
// refused, stray journals set aside, and every write synced off the frame thread.

#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <thread>

#include "platform/core/Observer.h"
#include "platform/engine/Engine.h"
#include "platform/sqlite/SqliteStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveDirectory.h"
#include "platform/store/SyncShimVfs.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteStore;
using storetest::InChild;
using storetest::ReadBytes;
using ::testing::HasSubstr;

class SaveSafetyTest : public storetest::SaveDirectoryTest {
 public:
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  /// A save holding `coins` whose last write is still only in its journal, copied to `into`
  /// as a power cut or a copy of a running game's folder would leave it.
  void SaveWithUncheckpointedJournal(int32_t checkpointed, int32_t journalled, const fs::path& into) {
    SqliteStore::Open(file).store->Write("Coins", checkpointed);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
    std::string update = "UPDATE prefs SET value = " + std::to_string(journalled) + " WHERE key = 'Coins'";
    ASSERT_EQ(sqlite3_exec(db, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    fs::create_directories(into);
    for (const char* suffix : {"", "-wal", "-shm"}) {
      fs::path from = file;
      from += suffix;
      fs::path to = into / "profile.sqlite";
      to += suffix;
      fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }
    sqlite3_close(db);
  }
};

// Two copies on one profile: the second plays on in memory and the first one's coins are
// never overwritten by the second's.
TEST_F(SaveSafetyTest, SecondCopyOnAProfileNeverWritesItAndSaysSoOnce) {
  SqliteStore::Open(file).store->Write("Coins", 1000);
  auto first = SqliteStore::Open(file);
  ASSERT_TRUE(first.persistent);
  auto second = SqliteStore::Open(file);
  EXPECT_FALSE(second.persistent);
  ASSERT_EQ(second.messages.size(), 1u);
  EXPECT_THAT(second.messages[0], HasSubstr("in use by another copy"));
  EXPECT_THAT(second.messages[0], HasSubstr(file.string()));
  EXPECT_EQ(second.store->Read("Coins"), 1000) << "the second copy starts from the player's progress";
  int32_t firstCoins = 1000, secondCoins = 1000;
  for (int level = 0; level < 5; ++level) {
    first.store->Write("Coins", firstCoins += 500);
    EXPECT_TRUE(second.store->Write("Coins", secondCoins += 150)) << "in memory, as the player was told";
  }
  EXPECT_EQ(second.store->Read("Coins"), secondCoins);
  first.store.reset();
  second.store.reset();
  EXPECT_EQ(SqliteStore::Open(file).store->Read("Coins"), 3500);
  EXPECT_EQ(Names(), (std::vector<std::string>{"profile.sqlite", "profile.sqlite.lock"}));
}

// Two copies started together on a fresh profile: exactly one creates it, and nothing is
// ever set aside because of the other.
TEST_F(SaveSafetyTest, FirstLaunchRaceMakesOneProfileEveryTime) {
  constexpr int kTries = 200;
  int created = 0;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    SCOPED_TRACE(attempt);
    fs::remove_all(dir);
    fs::create_directories(dir);
    SqliteStore::OpenResult opened[2];
    std::thread other([&] { opened[1] = SqliteStore::Open(file); });
    opened[0] = SqliteStore::Open(file);
    other.join();
    const int persistent = opened[0].persistent + opened[1].persistent;
    ASSERT_EQ(persistent, 1);
    for (const auto& result : opened)
      for (const std::string& message : result.messages) ASSERT_THAT(message, HasSubstr("in use by another copy"));
    // Whichever thread won the lock holds the save; the other copy's writes stay in memory.
    SqliteStore::OpenResult& owner = opened[0].persistent ? opened[0] : opened[1];
    ASSERT_TRUE(owner.store->Write("Coins", 1));
    opened[0].store.reset();
    opened[1].store.reset();
    ASSERT_EQ(Names(), (std::vector<std::string>{"profile.sqlite", "profile.sqlite.lock"}));
    ASSERT_EQ(SqliteStore::Open(file).store->Read("Coins"), 1);
    ++created;
  }
  std::cout << "first-launch race: " << kTries << " tries, " << created << " profiles created, one each\n";
}

// A FIFO would hang open() for ever; nothing but a regular file is opened.
TEST_F(SaveSafetyTest, AnythingButARegularFileIsRefusedAtOnce) {
  struct Case {
    const char* what;
    const char* suffix;  ///< which of the save's names it takes
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"a FIFO", "", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"a FIFO", "-wal", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"a socket", "",
       [](const fs::path& p) {
         int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
         ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         close(fd);
       }},
      {"a device", "", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a directory", "", [](const fs::path& p) { fs::create_directory(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " at profile.sqlite" + c.suffix);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path odd = file;
    odd += c.suffix;
    c.make(odd);
    auto opened = SqliteStore::Open(file);
    EXPECT_FALSE(opened.persistent);
    ASSERT_EQ(opened.messages.size(), 1u);
    EXPECT_THAT(opened.messages[0], HasSubstr(odd.string() + " is " + c.what));
    EXPECT_FALSE(opened.store->Write("Coins", 5));
    EXPECT_EQ(opened.store->Read("Coins"), 5);
    EXPECT_TRUE(fs::exists(fs::symlink_status(odd))) << "left where it was";
  }
}

TEST_F(SaveSafetyTest, JournalWithoutItsSaveIsSetAsideNotMergedIntoAFreshOne) {
  const fs::path copied = dir / "copied";
  SaveWithUncheckpointedJournal(100, 4397, copied);
  fs::remove(copied / "profile.sqlite");
  const std::string journal = ReadBytes(copied / "profile.sqlite-wal");
  ASSERT_FALSE(journal.empty());
  auto opened = SqliteStore::Open(copied / "profile.sqlite");
  ASSERT_TRUE(opened.persistent);
  EXPECT_EQ(opened.store->Read("Coins"), std::nullopt) << "a fresh save";
  ASSERT_EQ(opened.messages.size(), 2u);
  EXPECT_THAT(opened.messages[0], HasSubstr("profile.sqlite.damaged-1-wal"));
  EXPECT_THAT(opened.messages[1], HasSubstr("profile.sqlite.damaged-1-shm"));
  EXPECT_EQ(ReadBytes(copied / "profile.sqlite.damaged-1-wal"), journal);
}

// Played by an unprivileged child: the superuser ignores permissions.
TEST_F(SaveSafetyTest, ReadOnlyProfileShowsWhatItsJournalHolds) {
  const fs::path copied = dir / "copied";
  SaveWithUncheckpointedJournal(777, 4397, copied);
  const std::string before = ReadBytes(copied / "profile.sqlite");
  using fs::perms;
  const bool asRoot = geteuid() == 0;
  fs::permissions(dir, perms::owner_all | perms::others_read | perms::others_exec);
  fs::permissions(copied, asRoot ? perms::owner_all | perms::others_read | perms::others_exec
                                 : perms::owner_read | perms::owner_exec);
  int code = InChild([&] {
    if (asRoot && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) return 9;
    auto opened = SqliteStore::Open(copied / "profile.sqlite");
    if (opened.persistent) return 2;
    std::optional<int32_t> coins = opened.store->Read("Coins");
    if (coins == 4397) return 0;
    bool toldOlder = false;
    for (const std::string& message : opened.messages) toldOlder |= message.find("older state") != std::string::npos;
    return coins == 777 && toldOlder ? 10 : 3;
  });
  if (code == 9) GTEST_SKIP() << "cannot drop privileges here";
  EXPECT_EQ(code, 0) << "10: played from the older state and said so";
  EXPECT_EQ(ReadBytes(copied / "profile.sqlite"), before);
}

// Sync calls are seen through a shim VFS, not guessed from timing: every write reaches a
// journal sync by itself, and Sync() returns only after one that covers the last write.
TEST_F(SaveSafetyTest, EveryWriteIsSyncedOffTheFrameThreadAndSyncWaitsForIt) {
  storetest::SyncShimVfs shim;
  auto opened = SqliteStore::Open(file);
  ASSERT_TRUE(opened.persistent);
  // Alone, a write is synced without anyone asking.
  const size_t before = shim.Count();
  ASSERT_TRUE(opened.store->Write("Coins", -1));
  bool syncedAlone = false;
  for (int wait = 0; wait < 2000 && !syncedAlone; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto events = shim.Events();
    for (size_t e = before; e < events.size(); ++e)
      syncedAlone |= events[e].kind == storetest::FileEvent::kSync && events[e].journal;
  }
  ASSERT_TRUE(syncedAlone);

  constexpr int kWrites = 60;
  std::vector<size_t> writtenAt;
  std::vector<std::chrono::steady_clock::time_point> writtenTime;
  for (int i = 0; i < kWrites; ++i) {
    writtenAt.push_back(shim.Count());
    writtenTime.push_back(std::chrono::steady_clock::now());
    ASSERT_TRUE(opened.store->Write("Coins", i));
    // Some writes come in bursts, some alone.
    if (i % 10 == 9) std::this_thread::sleep_for(std::chrono::milliseconds(30 * (i / 10)));
  }
  opened.store->Sync();
  const std::vector<storetest::FileEvent> events = shim.Events();
  auto firstJournalSyncAfter = [&](size_t from) {
    for (size_t e = from; e < events.size(); ++e)
      if (events[e].kind == storetest::FileEvent::kSync && events[e].journal) return e;
    return events.size();
  };
  size_t journalWrites = 0, journalSyncs = 0;
  for (const auto& event : events) {
    journalWrites += event.journal && event.kind == storetest::FileEvent::kWrite;
    journalSyncs += event.journal && event.kind == storetest::FileEvent::kSync;
  }
  double longestMs = 0;
  for (int i = 0; i < kWrites; ++i) {
    size_t sync = firstJournalSyncAfter(writtenAt[i] + 1);
    ASSERT_LT(sync, events.size()) << "write " << i << " was never synced";
    longestMs =
        std::max(longestMs, std::chrono::duration<double, std::milli>(events[sync].at - writtenTime[i]).count());
  }
  EXPECT_LT(journalSyncs, static_cast<size_t>(kWrites)) << "writes close together share a sync";
  std::cout << "sync: " << kWrites << " writes (" << journalWrites << " journal writes), " << journalSyncs
            << " journal syncs, longest write-to-sync " << longestMs << " ms\n";
  RecordProperty("longest_write_to_sync_ms", std::to_string(longestMs));
}

// A scene load is a moment the player expects to be saved at: the journal is synced after
// the last write before the load completes.
TEST_F(SaveSafetyTest, SceneLoadWaitsForTheLastWriteToBeSynced) {
  storetest::SyncShimVfs shim;
  auto opened = SqliteStore::Open(file);
  ASSERT_TRUE(opened.persistent);
  engine::EngineSettings settings;
  settings.store = opened.store.get();
  engine::Engine engine(settings);
  engine.Tree().Scenes().Register("Empty", [](engine::Engine& e) -> std::optional<std::string> {
    e.Tree().CreateObject("root");
    return std::nullopt;
  });
  for (int level = 0; level < 3; ++level) {
    engine.Prefs().SetInt("Coins", 500 * level);
    const size_t written = shim.Count();
    ASSERT_TRUE(engine.Tree().LoadSceneNow("Empty"));
    const auto events = shim.Events();
    bool synced = false;
    for (size_t e = written; e < events.size(); ++e)
      synced |= events[e].kind == storetest::FileEvent::kSync && events[e].journal;
    EXPECT_TRUE(synced) << "load " << level;
  }
}

/// Runs `body` as an unprivileged user where the tests run as the superuser (who ignores
/// permissions); 9 when privileges cannot be dropped.
int AsPlayer(const std::function<int()>& body) {
  return InChild([&] {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) return 9;
    return body();
  });
}

/// The disk refuses writes past `bytes` of file size from here on (as a full disk does).
void LimitFileSize(rlim_t bytes) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{bytes, RLIM_INFINITY};
  setrlimit(RLIMIT_FSIZE, &limit);
}

struct HeardPrefs : engine::Observer {
  int errors = 0;
  int savedAgain = 0;
  std::vector<bool> saved;
  void OnError(std::string_view) override { ++errors; }
  void OnLog(std::string_view text, engine::LogLevel) override {
    savedAgain += text == "progress is being saved again";
  }
  void OnStoreWrite(std::string_view, int32_t, bool wasSaved) override { saved.push_back(wasSaved); }
};

// A full disk: the writes it refuses are held, in order, and the disk only ever holds a state
// the game had: the writes before the first refusal when the game dies, every write once it
// has room again (space freed, or the journal started again from its beginning once synced).
// The player hears once that progress is not saved, and once that it is again.
TEST_F(SaveSafetyTest, RefusedWritesAreHeldAndTheDiskHoldsOnlyAPrefixOfThem) {
  const std::string padding(300, 'k');
  auto key = [&](int i) { return padding + std::to_string(i); };
  enum class Then { kGameDies, kSpaceFreed, kJournalSynced };
  for (const Then then : {Then::kGameDies, Then::kSpaceFreed, Then::kJournalSynced}) {
    const bool roomComesBack = then != Then::kGameDies;
    SCOPED_TRACE(then == Then::kGameDies     ? "the game dies while writes are held"
                 : then == Then::kSpaceFreed ? "space is freed"
                                             : "the journal is synced and starts again");
    fs::remove_all(dir);
    fs::create_directories(dir);
    SqliteStore::Open(file);
    const int code = InChild([&] {
      auto opened = SqliteStore::Open(file);
      if (!opened.persistent) return 2;
      HeardPrefs heard;
      engine::Observer* observer = &heard;
      engine::PlayerPrefs prefs(*opened.store, observer);
      LimitFileSize(64 * 1024);
      int first = 0;
      while (first < 2000 && (prefs.SetInt(key(first), first), heard.saved.back())) ++first;
      if (first == 2000) return 3;  // the limit never bit
      // Written after the refusal, and one earlier key written again: all of it held.
      for (int i = first + 1; i < first + 4; ++i) prefs.SetInt(key(i), i);
      prefs.SetInt(key(0), -1);
      if (!opened.store->HoldsUnsavedWrites() || heard.errors != 1 || heard.saved.back()) return 4;
      if (!roomComesBack) _exit(first);  // as a kill would: nothing held reaches the disk
      if (then == Then::kSpaceFreed) LimitFileSize(RLIM_INFINITY);
      prefs.Sync();
      if (opened.store->HoldsUnsavedWrites() || heard.savedAgain != 1 || heard.errors != 1) return 5;
      prefs.SetInt(key(first + 4), first + 4);
      return heard.saved.back() && heard.savedAgain == 1 ? first : 6;
    });
    ASSERT_GT(code, 6) << "the child failed with " << code;
    const int firstRefused = code;
    auto reopened = SqliteStore::Open(file);
    ASSERT_TRUE(reopened.persistent);
    const auto entries = reopened.store->Entries();
    if (!roomComesBack) {
      ASSERT_EQ(entries.size(), static_cast<size_t>(firstRefused));
      EXPECT_EQ(reopened.store->Read(key(0)), 0);
      EXPECT_EQ(reopened.store->Read(key(firstRefused)), std::nullopt);
    } else {
      ASSERT_EQ(entries.size(), static_cast<size_t>(firstRefused + 5));
      EXPECT_EQ(reopened.store->Read(key(0)), -1);
      for (int i = 1; i < firstRefused + 5; ++i) EXPECT_EQ(reopened.store->Read(key(i)), i) << i;
    }
  }
}

// A link is another name for the same file, and a second copy through it is refused as through
// the first name; it makes no journal of its own beside the link.
TEST_F(SaveSafetyTest, AnotherNameForASaveInUseIsRefused) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& target, const fs::path& link)> make;
  };
  const Case cases[] = {
      {"symbolic link", [](const fs::path& target, const fs::path& link) { fs::create_symlink(target, link); }},
      {"hard link", [](const fs::path& target, const fs::path& link) { fs::create_hard_link(target, link); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    SqliteStore::Open(file).store->Write("Coins", 1000);
    const fs::path other = dir / "other.sqlite";
    c.make(file, other);
    auto first = SqliteStore::Open(file);
    ASSERT_TRUE(first.persistent);
    ASSERT_TRUE(first.store->Write("Coins", 1500));
    // Another process, as a second copy of the game is.
    const int code = InChild([&] {
      auto second = SqliteStore::Open(other);
      if (second.persistent) return 2;
      if (second.messages.empty() || second.messages[0].find("in use by another copy") == std::string::npos) return 3;
      second.store->Write("Coins", 1150);
      return 0;
    });
    EXPECT_EQ(code, 0);
    first.store.reset();
    EXPECT_EQ(SqliteStore::Open(file).store->Read("Coins"), 1500);
    for (const char* journal : {"other.sqlite-wal", "other.sqlite-shm"})
      EXPECT_FALSE(fs::exists(dir / journal)) << journal;
  }
}

// SQLite reads a journal up to its first frame that fails its checksum and drops the rest:
// a journal damaged in the middle is copied aside first, and the player is told. A frame
// cut short by a power cut is no damage: it was never acknowledged.
TEST_F(SaveSafetyTest, DamagedJournalIsCopiedAsideBeforeTheSaveOpens) {
  struct Case {
    const char* what;
    std::function<void(std::string& journal)> spoil;
    bool damaged;
    int32_t coins;
  };
  const Case cases[] = {
      {"whole", [](std::string&) {}, false, 4321},
      {"a byte flipped in the first frame", [](std::string& j) { j[32 + 24 + 100] ^= 0x10; }, true, 1000},
      {"a byte flipped in the header's checksum", [](std::string& j) { j[28] ^= 0x01; }, true, 1000},
      {"the last frame cut short", [](std::string& j) { j.resize(j.size() - 700); }, false, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path copied = dir / "copied";
    SaveWithUncheckpointedJournal(1000, 4321, copied);
    std::string journal = ReadBytes(copied / "profile.sqlite-wal");
    ASSERT_GT(journal.size(), 4096u);
    c.spoil(journal);
    std::ofstream(copied / "profile.sqlite-wal", std::ios::binary | std::ios::trunc) << journal;

    auto opened = SqliteStore::Open(copied / "profile.sqlite");
    ASSERT_TRUE(opened.persistent);
    EXPECT_EQ(opened.store->Read("Coins"), c.coins);
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(copied))
      if (entry.path().filename().string().rfind("profile.sqlite-wal.damaged-", 0) == 0) kept.push_back(entry.path());
    if (!c.damaged) {
      EXPECT_TRUE(opened.messages.empty()) << opened.messages.front();
      EXPECT_TRUE(kept.empty());
      continue;
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), journal) << "kept as it was";
    ASSERT_EQ(opened.messages.size(), 1u);
    EXPECT_THAT(opened.messages[0], HasSubstr("is damaged"));
    EXPECT_THAT(opened.messages[0], HasSubstr(kept[0].string()));
  }
}

// A creation killed between making its file and moving it into place leaves
// `<save>.new-PID-N`: removed once that process is gone, never while it lives.
TEST_F(SaveSafetyTest, LeftoversOfADeadCreationAreRemoved) {
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  const std::string deadName = "profile.sqlite.new-" + std::to_string(dead) + "-0";
  const std::string liveName = "profile.sqlite.new-" + std::to_string(getpid()) + "-7";
  for (const std::string& name : {deadName, deadName + "-wal", liveName, std::string("profile.sqlite.new-x-1")})
    std::ofstream(dir / name) << "x";
  ASSERT_TRUE(SqliteStore::Open(file).persistent);
  EXPECT_EQ(Names(), (std::vector<std::string>{"profile.sqlite", "profile.sqlite.lock",
                                               "profile.sqlite.new-" + std::to_string(getpid()) + "-7",
                                               "profile.sqlite.new-x-1"}));
}

// A save this copy may not write is read and left exactly as found: no journal, no index, and
// the message names the system's own reason.
TEST_F(SaveSafetyTest, RefusedSaveIsLeftAsFoundAndTheReasonIsTheSystems) {
  struct Case {
    const char* what;
    std::function<void(SaveSafetyTest&)> make;
    const char* reason;
  };
  using fs::perms;
  const Case cases[] = {
      {"a read-only save",
       [](SaveSafetyTest& t) {
         SqliteStore::Open(t.file).store->Write("Coins", 640);
         fs::permissions(t.file, perms::owner_read | perms::group_read | perms::others_read);
         fs::permissions(t.dir, perms::all);
       },
       "cannot be written"},
      {"a read-only folder with only a lock file",
       [](SaveSafetyTest& t) {
         std::ofstream(t.dir / "profile.sqlite.lock").close();
         fs::permissions(t.dir / "profile.sqlite.lock", perms::all);
         fs::permissions(t.dir, perms::owner_read | perms::owner_exec | perms::others_read | perms::others_exec);
       },
       "cannot be created (Permission denied)"},
      {"a read-only folder without a save",
       [](SaveSafetyTest& t) {
         fs::permissions(t.dir, perms::owner_read | perms::owner_exec | perms::others_read | perms::others_exec);
       },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::permissions(dir, perms::owner_all);
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(*this);
    std::vector<std::string> before = Names();
    std::erase(before, "profile.sqlite.lock");
    const int code = AsPlayer([&] {
      auto opened = SqliteStore::Open(file);
      if (opened.persistent || opened.messages.empty()) return 2;
      if (opened.messages[0].find(c.reason) == std::string::npos) {
        std::cerr << opened.messages[0] << '\n';
        return 3;
      }
      return 0;
    });
    if (code == 9) GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(code, 0);
    std::vector<std::string> after = Names();
    std::erase(after, "profile.sqlite.lock");
    EXPECT_EQ(after, before);
  }
}

/// What a file holds after a power cut at event `cut`: `bytes` as it was when the recording
/// began, then every write and truncation up to its last sync before the cut. Nothing after
/// that sync reached the disk.
std::string SyncedBytes(std::string bytes, const std::vector<storetest::FileEvent>& events, size_t cut, bool journal) {
  size_t synced = 0;
  for (size_t e = 0; e < cut; ++e)
    if (events[e].journal == journal && events[e].kind == storetest::FileEvent::kSync) synced = e + 1;
  for (size_t e = 0; e < synced; ++e) {
    const storetest::FileEvent& event = events[e];
    if (event.journal != journal) continue;
    const auto offset = static_cast<size_t>(event.offset);
    if (event.kind == storetest::FileEvent::kTruncate) bytes.resize(offset);
    if (event.kind != storetest::FileEvent::kWrite) continue;
    if (bytes.size() < offset + event.bytes.size()) bytes.resize(offset + event.bytes.size());
    bytes.replace(offset, event.bytes.size(), event.bytes);
  }
  return bytes;
}

// Power cuts at every kind of moment, replayed from what had been synced: the save always opens
// whole (nothing set aside, no journal taken for damaged), with a state the game had, and
// holding every write that a finished sync covered.
TEST_F(SaveSafetyTest, PowerCutsKeepEverySyncedWriteAndDamageNothing) {
  SqliteStore::Open(file).store->Write("Coins", 0);
  const std::string base = ReadBytes(file);
  ASSERT_FALSE(fs::exists(dir / "profile.sqlite-wal")) << "closed cleanly, its journal checkpointed away";
  std::mt19937 random(786);
  std::vector<storetest::FileEvent> events;
  std::vector<std::pair<size_t, int32_t>> started, synced;  // (events before, coins)
  {
    storetest::SyncShimVfs shim;
    auto opened = SqliteStore::Open(file);
    ASSERT_TRUE(opened.persistent);
    for (int32_t coins = 1; coins <= 400; ++coins) {
      started.emplace_back(shim.Count(), coins);
      ASSERT_TRUE(opened.store->Write("Coins", coins));
      if (random() % 8 == 0) {
        opened.store->Sync();
        synced.emplace_back(shim.Count(), coins);
      }
      if (random() % 16 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(random() % 150));
    }
    events = shim.Events();
  }
  constexpr int kCuts = 300;
  int opensWhole = 0;
  for (int n = 0; n < kCuts; ++n) {
    const size_t cut = random() % (events.size() + 1);
    SCOPED_TRACE("power cut after event " + std::to_string(cut) + " of " + std::to_string(events.size()));
    const fs::path replay = dir / ("cut-" + std::to_string(n));
    fs::create_directories(replay);
    std::ofstream(replay / "profile.sqlite", std::ios::binary) << SyncedBytes(base, events, cut, false);
    if (const std::string journal = SyncedBytes({}, events, cut, true); !journal.empty())
      std::ofstream(replay / "profile.sqlite-wal", std::ios::binary) << journal;
    int32_t durable = 0, newest = 0;
    for (const auto& [at, coins] : synced)
      if (at <= cut) durable = coins;
    for (const auto& [at, coins] : started)
      if (at <= cut) newest = coins;
    {
      auto reopened = SqliteStore::Open(replay / "profile.sqlite");
      ASSERT_TRUE(reopened.persistent);
      ASSERT_TRUE(reopened.messages.empty()) << reopened.messages.front();
      const int32_t coins = reopened.store->Read("Coins").value_or(-1);
      ASSERT_GE(coins, durable) << "a synced write was lost";
      ASSERT_LE(coins, newest) << "a state the game never had";
      ++opensWhole;
    }
    fs::remove_all(replay);
  }
  std::cout << "power cuts: " << kCuts << " replayed from the synced bytes of " << events.size() << " file events, "
            << opensWhole << " opened whole with every synced write\n";
}

}  // namespace
