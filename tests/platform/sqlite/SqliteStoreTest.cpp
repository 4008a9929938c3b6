/*
 * Exercises the SQLite-backed store on real files in a directory made afresh for each test. The
 * usual path is to prepare the bytes or database at `file`, open the store, check `persistent`,
 * `messages` and its reads and writes, then close it and inspect or reopen the file. Raw SQLite
 * calls and plain byte access go round the store, so the file is judged independently of it. A
 * store must be closed before the same file is opened again, because a live one keeps the profile
 * to itself. Dropped privileges, file-size limits and kills are confined to forked children, and
 * the parent checks what they leave behind.
 */
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>

#include "platform/core/Observer.h"
#include "platform/sqlite/SqliteStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/ProfileLocation.h"
#include "platform/store/SaveDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteStore;
using storetest::InChild;
using storetest::ReadBytes;
using ::testing::HasSubstr;
using ::testing::Pair;

// The stream is a temporary, so it is flushed and closed when the statement ends and the file is
// complete on return. Old content is dropped, not appended to.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// Runs SQL on a file directly, as another program would.
void RawSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // sqlite3_open creates a missing file, which the case with another program's database relies on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Gives "ok" for a sound database, otherwise the first problem SQLite reports or its error text.
std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  // Without the create flag a missing file yields "cannot open"; with it, a new empty database
  // would pass as "ok". Write access lets SQLite recover a journal left by a killed writer.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    // The text belongs to the statement, so it is copied into `result` before the finalize.
    result = sqlite3_step(statement) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                                                   : sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

class SqliteStoreTest : public storetest::SaveDirectoryTest {
 public:
  /// A save holding `count` keys, closed cleanly.
  void MakeSave(int count) {
    // `opened` is destroyed on return, which closes the store, so callers may cut the file or run
    // raw SQL on it at once. A count of 0 still leaves a valid save without keys.
    auto opened = SqliteStore::Open(file);
    ASSERT_TRUE(opened.persistent);
    for (int i = 0; i < count; ++i) opened.store->Write("UnlockSingleVehicle" + std::to_string(i), i);
  }
};

TEST_F(SqliteStoreTest, FreshFileGivesDefaultsAndValuesSurviveReopening) {
  const std::pair<std::string, int32_t> values[] = {
      {"Coins", 2500},
      {"SelectedLevelSelectedMode", 9},
      {"low", std::numeric_limits<int32_t>::min()},
      {"high", std::numeric_limits<int32_t>::max()},
      {"x'); DROP TABLE prefs; --", -1},  // keys are data, never SQL
      {"", 7},
  };
  {
    // The inner scope closes this store; otherwise the reopening below would not be persistent.
    auto opened = SqliteStore::Open(file);
    ASSERT_TRUE(opened.persistent);
    EXPECT_TRUE(opened.messages.empty());
    EXPECT_EQ(opened.store->Read("Coins"), std::nullopt);
    EXPECT_TRUE(opened.store->Entries().empty());
    for (const auto& [key, value] : values) EXPECT_TRUE(opened.store->Write(key, value)) << key;
    EXPECT_TRUE(opened.store->Write("Coins", 3000));
  }
  auto reopened = SqliteStore::Open(file);
  ASSERT_TRUE(reopened.persistent);
  EXPECT_TRUE(reopened.messages.empty());
  EXPECT_EQ(reopened.store->Read("Coins"), 3000);
  for (const auto& [key, value] : values) {
    if (key == "Coins") continue;
    EXPECT_EQ(reopened.store->Read(key), value) << key;
  }
  auto entries = reopened.store->Entries();
  // Six entries, although Coins was written twice (2500, then 3000): the second write replaced the
  // first.
  ASSERT_EQ(entries.size(), std::size(values));
  EXPECT_THAT(entries.front(), Pair("", 7));
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
}

TEST_F(SqliteStoreTest, DamagedOrForeignFilesAreSetAsideAndTheGameStartsFresh) {
  struct Case {
    const char* what;
    std::function<void(SqliteStoreTest&)> make;
  };
  const Case cases[] = {
      {"empty", [](SqliteStoreTest& t) { WriteBytes(t.file, ""); }},
      {"text", [](SqliteStoreTest& t) { WriteBytes(t.file, "Coins=100\nSelectedMode=1\n"); }},
      {"random bytes",
       [](SqliteStoreTest& t) {
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 random(7);
         std::string bytes(6000, '\0');
         for (char& byte : bytes) byte = static_cast<char>(random());
         WriteBytes(t.file, bytes);
       }},
      {"header only", [](SqliteStoreTest& t) { WriteBytes(t.file, std::string("SQLite format 3\0", 16)); }},
      {"truncated",
       [](SqliteStoreTest& t) {
         // Three thousand keys fill many pages, so keeping the first third leaves an intact header
         // with pages missing behind it.
         t.MakeSave(3000);
         fs::resize_file(t.file, fs::file_size(t.file) / 3);
       }},
      {"another program's database",
       [](SqliteStoreTest& t) { RawSql(t.file, "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('a');"); }},
      {"our table beside unknown ones",
       [](SqliteStoreTest& t) {
         t.MakeSave(1);
         RawSql(t.file, "CREATE TABLE extra(x);");
       }},
      {"text in place of a number",
       [](SqliteStoreTest& t) {
         t.MakeSave(1);
         RawSql(t.file, "INSERT INTO prefs VALUES('Coins', 'lots');");
       }},
      {"number beyond 32 bits",
       [](SqliteStoreTest& t) {
         t.MakeSave(1);
         // 8589934592 is 2 to the power 33; cut down to 32 bits it would read as a plausible 0.
         RawSql(t.file, "INSERT INTO prefs VALUES('Coins', 8589934592);");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty directory, or the set-aside number would climb past the expected
    // damaged-1.
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(*this);
    // Taken before Open, which moves the file away and puts a fresh save in its place.
    std::string original = ReadBytes(file);

    auto opened = SqliteStore::Open(file);
    ASSERT_TRUE(opened.persistent);
    ASSERT_EQ(opened.messages.size(), 1u);
    EXPECT_THAT(opened.messages[0], HasSubstr("damaged"));
    EXPECT_THAT(opened.messages[0], HasSubstr("profile.sqlite.damaged-1"));
    EXPECT_EQ(ReadBytes(dir / "profile.sqlite.damaged-1"), original);
    EXPECT_EQ(opened.store->Read("Coins"), std::nullopt);
    EXPECT_TRUE(opened.store->Write("Coins", 40));
    opened.store.reset();

    auto again = SqliteStore::Open(file);
    EXPECT_TRUE(again.messages.empty());
    EXPECT_EQ(again.store->Read("Coins"), 40);
  }
}

// Reads are answered from what the store has already read or written; an earlier answer,
// even "absent", must never hide a later write.
TEST_F(SqliteStoreTest, ReadsSeeEveryEarlierWriteOfTheRun) {
  MakeSave(2);
  auto opened = SqliteStore::Open(file);
  engine::IntStore& store = *opened.store;
  EXPECT_EQ(store.Read("Coins"), std::nullopt);
  EXPECT_EQ(store.Read("UnlockSingleVehicle1"), 1);
  // 0 and a negative value are included because a store could confuse them with "absent".
  for (int32_t coins : {500, 0, -20}) {
    ASSERT_TRUE(store.Write("Coins", coins));
    EXPECT_EQ(store.Read("Coins"), coins);
  }
  ASSERT_TRUE(store.Write("UnlockSingleVehicle1", 0));
  EXPECT_EQ(store.Read("UnlockSingleVehicle1"), 0);
  EXPECT_THAT(store.Entries(), ::testing::ElementsAre(Pair("Coins", -20), Pair("UnlockSingleVehicle0", 0),
                                                      Pair("UnlockSingleVehicle1", 0)));
}

// With damaged-1 taken, the next file gets damaged-2, and both keep their bytes.
TEST_F(SqliteStoreTest, EarlierSetAsideFilesAreNeverOverwritten) {
  WriteBytes(dir / "profile.sqlite.damaged-1", "first");
  WriteBytes(file, "second");
  auto opened = SqliteStore::Open(file);
  EXPECT_EQ(ReadBytes(dir / "profile.sqlite.damaged-1"), "first");
  EXPECT_EQ(ReadBytes(dir / "profile.sqlite.damaged-2"), "second");
  EXPECT_TRUE(opened.persistent);
}

TEST_F(SqliteStoreTest, UnwritablePlaceKeepsValuesInMemory) {
  // A regular file as the parent defeats the superuser too, whom permission bits would not stop.
  WriteBytes(dir / "not-a-directory", "x");
  auto opened = SqliteStore::Open(dir / "not-a-directory" / "profile.sqlite");
  EXPECT_FALSE(opened.persistent);
  ASSERT_EQ(opened.messages.size(), 1u);
  EXPECT_THAT(opened.messages[0], HasSubstr("in memory"));
  // False means "not saved", not "ignored": the next read still sees 150.
  EXPECT_FALSE(opened.store->Write("Coins", 150));
  EXPECT_EQ(opened.store->Read("Coins"), 150);

  struct CountingObserver : engine::Observer {
    int errors = 0;
    void OnError(std::string_view) override { ++errors; }
  } observer;
  engine::Observer* observing = &observer;
  engine::PlayerPrefs prefs(*opened.store, observing);
  for (int coins = 0; coins < 5; ++coins) prefs.SetInt("Coins", coins);
  EXPECT_EQ(prefs.GetInt("Coins"), 4);
  EXPECT_EQ(observer.errors, 1);  // the player hears about it once, not on every coin
}

TEST_F(SqliteStoreTest, ReadOnlyDirectoryKeepsTheSaveAndPlaysOnInMemory) {
  MakeSave(0);
  // The temporary result closes the store at the end of the statement, so `before` holds the
  // finished file.
  SqliteStore::Open(file).store->Write("Coins", 500);
  std::string before = ReadBytes(file);
  // The superuser ignores permissions, so the player is played by an unprivileged child.
  bool asRoot = geteuid() == 0;
  using fs::perms;
  // Run as root, the directory stays root's and the child falls under the "others" bits; otherwise
  // the player is the owner and loses the write bit. Either way it can read and enter but create
  // nothing.
  fs::permissions(
      dir, asRoot ? perms::owner_all | perms::others_read | perms::others_exec : perms::owner_read | perms::owner_exec);
  int code = InChild([&] {
    // Groups go first and the user id last: after setuid the process may no longer change its
    // groups. Code 9 means the test cannot run here.
    if (asRoot && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) return 9;
    auto opened = SqliteStore::Open(file);
    if (opened.persistent || opened.messages.size() != 1) return 2;
    if (opened.store->Read("Coins") != 500) return 3;
    if (opened.store->Write("Coins", 650) || opened.store->Read("Coins") != 650) return 4;
    return 0;
  });
  if (code == 9) GTEST_SKIP() << "cannot drop privileges here";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadBytes(file), before);
  // A save that cannot be written must not be taken for a damaged one.
  EXPECT_FALSE(fs::exists(dir / "profile.sqlite.damaged-1"));
}

TEST_F(SqliteStoreTest, FullDiskFailsWritesButKeepsTheValueAndTheFile) {
  MakeSave(0);
  int code = InChild([&] {
    auto opened = SqliteStore::Open(file);
    if (!opened.persistent) return 2;
    // By default this signal would kill the child at the limit; ignored, it lets the write fail
    // with an error the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    // 2000 keys of over 300 bytes need more than 600,000 bytes, about nine times the 65,536
    // allowed, so a refusal must come.
    std::string padding(300, 'k');
    for (int i = 0; i < 2000; ++i) {
      std::string key = padding + std::to_string(i);
      if (!opened.store->Write(key, i)) return opened.store->Read(key) == i ? 0 : 3;
    }
    return 4;  // the limit never bit
  });
  ASSERT_EQ(code, 0);
  // The limit applied only to the child, so the parent reopens the save without it.
  auto reopened = SqliteStore::Open(file);
  EXPECT_TRUE(reopened.persistent);
  EXPECT_TRUE(reopened.messages.empty());
  EXPECT_EQ(IntegrityCheck(file), "ok");
}

// Children count upwards in Coins and report each value through a pipe once Write has accepted it;
// the parent kills them and compares the file with the reports. What the kernel has received
// outlives a killed process, so this covers process death, not power loss.
TEST_F(SqliteStoreTest, NoAcknowledgedWriteIsLostWhenTheProcessIsKilled) {
  MakeSave(0);
  std::mt19937 random(2024);
  constexpr int kKills = 200;
  int32_t acknowledged = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    int32_t from = acknowledged;
    pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      // Opened after the fork, since an SQLite connection must not be carried across one.
      auto opened = SqliteStore::Open(file);
      if (!opened.persistent) _exit(2);
      for (int32_t value = from + 1;; ++value) {
        if (!opened.store->Write("Coins", value)) _exit(3);
        // Reported only after Write succeeded, so the pipe never runs ahead of the store. Four
        // bytes go into a pipe whole, never as half a value.
        if (write(pipeEnds[1], &value, sizeof value) != sizeof value) _exit(4);
      }
    }
    // The parent's copy of the write end must go, or the draining loop after the kill would never
    // reach end of file.
    close(pipeEnds[1]);
    // Let it get somewhere, then kill it between or inside writes.
    int wanted = 1 + static_cast<int>(random() % 40);
    int32_t value = 0;
    for (int got = 0; got < wanted && read(pipeEnds[0], &value, sizeof value) == sizeof value; ++got)
      acknowledged = value;
    usleep(random() % 300);
    ::kill(child, SIGKILL);
    while (read(pipeEnds[0], &value, sizeof value) == sizeof value) acknowledged = value;
    close(pipeEnds[0]);
    int status = 0;
    // Waiting here also ensures the writer is gone, with its locks, before the file is checked.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

    ASSERT_EQ(IntegrityCheck(file), "ok") << "after kill " << kill;
    auto opened = SqliteStore::Open(file);
    ASSERT_TRUE(opened.messages.empty()) << opened.messages.front();
    std::optional<int32_t> stored = opened.store->Read("Coins");
    ASSERT_TRUE(stored.has_value());
    // The child may die between storing a value and reporting it: with 17 reported, 18 in the file
    // is fine, but 16 would be a lost write.
    ASSERT_GE(*stored, acknowledged) << "after kill " << kill;
    // The next child starts above the stored value, so the numbers keep rising across kills.
    acknowledged = *stored;
  }
  // Every round waits for at least one report, which shows the writers made real progress.
  EXPECT_GT(acknowledged, kKills);
}

TEST(ProfileLocation, FollowsTheDataHomeRule) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An absolute XDG path wins; an unset, empty or relative one falls back to the home directory.
  // With neither there is no location, and the path is empty.
  const Case cases[] = {
      {"/data", "/home/p", "/data/bus-game/profile.sqlite"},
      {nullptr, "/home/p", "/home/p/.local/share/bus-game/profile.sqlite"},
      {"", "/home/p", "/home/p/.local/share/bus-game/profile.sqlite"},
      {"relative/dir", "/home/p", "/home/p/.local/share/bus-game/profile.sqlite"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ProfileLocation::Resolve(c.xdg, c.home), fs::path(c.expected));
}

TEST_F(SqliteStoreTest, ProfileDirectoryIsCreated) {
  fs::path nested = dir / "a" / "b" / "profile.sqlite";
  EXPECT_TRUE(engine::ProfileLocation::PrepareDirectory(nested));
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
  // A regular file where the directory should be makes the preparation fail.
  WriteBytes(dir / "file", "x");
  EXPECT_FALSE(engine::ProfileLocation::PrepareDirectory(dir / "file" / "profile.sqlite"));
}

}  // namespace
