// The program as a shell sees it: refused command lines, stop signals, and two copies of the
// game on one profile.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sqlite/ProfileLock.h"
#include "platform/sqlite/SqliteStore.h"
#include "runner/FolderShelf.h"
#include "runner/RunReplay.h"
#include "runner/TraceWriter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bus-cli-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  /// Starts the program with an argument vector (no shell); stdout and stderr into files.
  /// `environment` entries ("NAME=value") replace or join the test's own.
  /// `input`: a file opened as standard input (read and write, so a FIFO never blocks).
  pid_t Start(std::vector<std::string> args, const std::string& name, std::vector<std::string> environment = {},
              const std::string& input = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDWR, 0);
    const fs::path out = dir_ / (name + ".out"), err = dir_ / (name + ".err");
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    args.insert(args.begin(), BUS_GAME_BINARY);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (char** entry = environ; *entry; ++entry) {
      const std::string text = *entry;
      const std::string key = text.substr(0, text.find('=') + 1);
      bool replaced = false;
      for (const std::string& own : environment) replaced |= own.rfind(key, 0) == 0;
      if (!replaced) environment.push_back(text);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, BUS_GAME_BINARY, &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }
  static int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  }
  int Run(const std::vector<std::string>& args) { return Wait(Start(args, "run")); }
  std::string Out(const std::string& name) { return ReadText(dir_ / (name + ".out")); }
  std::string Err(const std::string& name) { return ReadText(dir_ / (name + ".err")); }
  /// Waits (without a deadline that could fail on a slow machine) until a copy of the game
  /// holds `profile`: it then runs, its stop handlers in place.
  static void AwaitProfileInUse(const fs::path& profile) {
    while (engine::ProfileLock::Acquire(profile).GetState() != engine::ProfileLock::State::kInUse)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::string Script(const std::string& text) {
    const fs::path file = dir_ / "script.txt";
    std::ofstream(file) << text;
    return file.string();
  }

  fs::path dir_;
};

TEST_F(CommandLineTest, EveryBadCommandLineExits105) {
  const std::string script = Script("frames 1\n");
  const std::vector<std::vector<std::string>> cases = {
      {"--headless", "--no-such-option"},
      {"--headless", "--script", (dir_ / "missing.txt").string()},
      {"--headless", "--script", script, "--fps", "0"},
      {"--headless", "--script", script, "--fps", "sixty"},
      {"--headless", "--script", script, "--seed", "-1"},
      {"--headless", "--script", script, "--seed", "4294967296"},
      {"--headless", "--script", script, "--seed", "18446744073709551616"},
      {"--headless", "--script", script, "--profile", ""},
      {"--headless", "--script", script, "--profile", "p", "--memory-store"},
      {"--autoplay", "--mode", "underwater"},
      {"--autoplay", "--level", "10"},
      {"--autoplay", "--vehicle", "-2"},
      {"--headless", "stray-argument"},
      {"--headless", "--trace-filter", "stroe"},
  };
  for (const auto& args : cases) {
    std::string line;
    for (const std::string& arg : args) line += "'" + arg + "' ";
    EXPECT_EQ(Run(args), 105) << line;
  }
  EXPECT_EQ(Run({"--headless", "--memory-store", "--script", script, "--seed", "4294967295"}), 0);
  EXPECT_EQ(Run({"--help"}), 0);
}

// Each mode is stopped mid-run: it exits with 128 + the signal and closes the save cleanly
// (its journal checkpointed and gone), holding what was written.
TEST_F(CommandLineTest, StopSignalsEndEveryModeWithTheSaveClosed) {
  const std::string script = Script("store Coins 1234\nboot MainMenu\nseconds 900000\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int signal;
    std::vector<std::string> environment;
  };
  const fs::path profile = dir_ / "profile.sqlite";
  const Case cases[] = {
      {"script", {"--headless", "--script", script, "--profile", profile.string()}, SIGTERM, {}},
      {"script", {"--headless", "--script", script, "--profile", profile.string()}, SIGINT, {}},
      {"script", {"--headless", "--script", script, "--profile", profile.string()}, SIGHUP, {}},
      {"script", {"--headless", "--script", script, "--profile", profile.string()}, SIGQUIT, {}},
      {"script", {"--headless", "--script", script, "--profile", profile.string()}, SIGPIPE, {}},
      {"autoplay", {"--autoplay", "--mode", "city", "--level", "0", "--profile", profile.string()}, SIGTERM, {}},
      // With a display (the tests' offscreen driver) the window's loop; without one, the demo's.
      // Mesa keeps a few allocations past exit that the leak checker cannot unwind (as for
      // the desktop tests); memory errors are still caught.
      {"desktop", {"--profile", profile.string()}, SIGINT, {"ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + strsignal(c.signal));
    fs::remove_all(dir_ / "profile.sqlite");
    { engine::SqliteStore::Open(profile).store->Write("Coins", 1234); }
    pid_t pid = Start(c.args, "stopped", c.environment);
    ASSERT_GT(pid, 0);
    AwaitProfileInUse(profile);
    kill(pid, c.signal);
    EXPECT_EQ(Wait(pid), 128 + c.signal) << Err("stopped");
    EXPECT_FALSE(fs::exists(dir_ / "profile.sqlite-wal")) << "closed, not abandoned";
    auto opened = engine::SqliteStore::Open(profile);
    EXPECT_TRUE(opened.persistent);
    EXPECT_GE(opened.store->Read("Coins").value_or(0), 1234);
  }
}

/// Waits until `pid` catches SIGTERM and sleeps: it waits on its input, its handlers in place.
void AwaitWaitingWithHandlers(pid_t pid) {
  for (;;) {
    const std::string status = ReadText("/proc/" + std::to_string(pid) + "/status");
    const size_t caught = status.find("SigCgt:");
    const size_t state = status.find("State:");
    if (caught != std::string::npos && state != std::string::npos) {
      const unsigned long long mask = std::stoull(status.substr(caught + 7), nullptr, 16);
      if ((mask >> (SIGTERM - 1) & 1) && status.compare(state + 7, 1, "S") == 0) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Scripts are read with a limit, only from a regular file or standard input, and a stop
// signal is honoured while waiting on that input.
TEST_F(CommandLineTest, ScriptInputIsBoundedAndStoppable) {
  const fs::path fifo = dir_ / "script.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const fs::path huge = dir_ / "huge.txt";
  std::ofstream(huge) << "frames 1\n";
  fs::resize_file(huge, (16u << 20) + 1);
  struct Case {
    const char* what;
    std::string script;
    std::string input;
    const char* message;
  };
  const Case cases[] = {
      {"a device", "/dev/zero", "", "is not a regular file"},
      {"a FIFO", fifo.string(), "", "is not a regular file"},
      {"a file past the limit", huge.string(), "", "is larger than 16 MB"},
      {"standard input that never ends", "-", "/dev/zero", "is larger than 16 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Wait(Start({"--headless", "--memory-store", "--script", c.script}, "bounded", {}, c.input)), 2);
    EXPECT_THAT(Err("bounded"), ::testing::HasSubstr(c.message));
  }
  std::ofstream(dir_ / "ok.txt") << "frames 1\n";
  EXPECT_EQ(Wait(Start({"--headless", "--memory-store", "--script", "-"}, "input", {}, (dir_ / "ok.txt").string())), 0);

  // Standard input a FIFO nobody writes to: the read waits until the stop request.
  const pid_t waiting = Start({"--headless", "--memory-store", "--script", "-"}, "waiting", {}, fifo.string());
  ASSERT_GT(waiting, 0);
  AwaitWaitingWithHandlers(waiting);
  kill(waiting, SIGTERM);
  EXPECT_EQ(Wait(waiting), 128 + SIGTERM) << Err("waiting");
}

// A lock file that cannot be used leaves progress in memory: the run says so with an error
// event and fails, whatever stands at the lock file's name.
TEST_F(CommandLineTest, ProgressKeptInMemoryIsTheRunsError) {
  const fs::path profile = dir_ / "profile.sqlite";
  const fs::path lock = dir_ / "profile.sqlite.lock";
  const std::string script = Script("store Coins 5\nframes 1\n");
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); }},
      {"a directory", [&] { fs::create_directory(lock); }},
      {"a link", [&] { fs::create_symlink(dir_ / "elsewhere", lock); }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    fs::remove_all(lock);
    make();
    EXPECT_EQ(Wait(Start({"--headless", "--script", script, "--profile", profile.string()}, "kept")), 1);
    EXPECT_THAT(Out("kept"), ::testing::HasSubstr(R"("event":"error")"));
    EXPECT_THAT(Out("kept"), ::testing::HasSubstr("in memory"));
  }
}

// Every event the trace prints can be asked for by name.
TEST_F(CommandLineTest, TraceFilterAcceptsEveryEvent) {
  const std::string script = Script("frames 1\n");
  for (const std::string_view event : runner::kTraceEvents)
    EXPECT_EQ(Run({"--headless", "--memory-store", "--script", script, "--trace-filter", std::string(event)}), 0)
        << event;
}

// A kill right after Next on the last level can store the level one past the end; the
// built-in player plays the level the game would (the last one).
TEST_F(CommandLineTest, AutoplayPlaysAStoredLevelPastTheEndAsTheGameDoes) {
  const fs::path profile = dir_ / "profile.sqlite";
  {
    auto opened = engine::SqliteStore::Open(profile);
    for (const auto& [key, value] :
         {std::pair<const char*, int>{"SelectedLevelSelectedMode", 10}, {"SelectedMode", 1}, {"UnlockedLevel1", 10}})
      opened.store->Write(key, value);
  }
  EXPECT_EQ(Run({"--autoplay", "--profile", profile.string()}), 0) << Out("run") << Err("run");
  EXPECT_THAT(Out("run"), ::testing::HasSubstr("offroad 10"));
}

// Two copies of the game play on one profile of 1,000 coins. Whichever holds the profile
// keeps every coin it wins; the other says so and keeps its coins in memory. No copy's coins
// are ever lost by another overwriting them. Progress kept in memory is the run's error.
TEST_F(CommandLineTest, TwoCopiesOnOneProfileLoseNoCoins) {
  const fs::path profile = dir_ / "profile.sqlite";
  { engine::SqliteStore::Open(profile).store->Write("Coins", 1000); }
  const std::vector<std::string> args = {"--autoplay", "--mode", "city", "--level", "0", "--profile", profile.string()};
  pid_t first = Start(args, "first");
  pid_t second = Start(args, "second");
  const int codes[] = {Wait(first), Wait(second)};
  int expected = 1000, copiesInUse = 0;
  const std::regex coins(R"(coins \+(\d+))");
  for (const std::string name : {"first", "second"}) {
    std::smatch match;
    const std::string out = Out(name);
    ASSERT_TRUE(std::regex_search(out, match, coins)) << out;
    const bool inUse = Err(name).find("in use by another copy") != std::string::npos;
    copiesInUse += inUse;
    EXPECT_EQ(codes[name == std::string("first") ? 0 : 1], inUse ? 1 : 0) << Err(name);
    if (!inUse) expected += std::stoi(match[1]);
  }
  const int stored = engine::SqliteStore::Open(profile).store->Read("Coins").value_or(-1);
  std::cout << "two copies: 1000 coins before, " << stored << " after (" << copiesInUse << " copy played in memory)\n";
  EXPECT_EQ(stored, expected);
}

// A run kept by the built-in player is checked and exported from the command line; a file that
// is no run and a level that does not exist are refused with exit 1 and their reason.
TEST_F(CommandLineTest, RunsAreCheckedAndExportedAndBrokenOnesRefused) {
  const fs::path runs = dir_ / "runs";
  ASSERT_EQ(Run({"--headless", "--autoplay", "--memory-store", "--runs", runs.string(), "--level", "0"}), 0);
  const fs::path best = runs / "city-1.best.run";
  ASSERT_TRUE(fs::exists(best));

  EXPECT_EQ(Wait(Start({"--headless", "--replay", best.string()}, "check")), 0);
  EXPECT_THAT(Out("check"), ::testing::HasSubstr("outcome: completed\n"));
  EXPECT_THAT(Out("check"), ::testing::HasSubstr("replay: reaches the recorded end\n"));
  // With no display to watch it on, the run is checked on the terminal rather than ignored.
  const std::vector<std::string> noDisplay = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};
  EXPECT_EQ(Wait(Start({"--replay", best.string()}, "watch", noDisplay)), 0);
  EXPECT_THAT(Out("watch"), ::testing::HasSubstr("replay: reaches the recorded end\n"));

  // A run of an earlier build counts when it plays here to its recorded end, and only then.
  std::optional<runner::RunRecord> kept = runner::ReadRunFile(best.string()).run;
  ASSERT_TRUE(kept);
  kept->start.version ^= 1;
  const fs::path earlier = dir_ / "earlier.run";
  ASSERT_TRUE(runner::WriteFileAtomically(earlier, runner::EncodeRun(*kept)));
  EXPECT_EQ(Wait(Start({"--headless", "--replay", earlier.string()}, "earlier")), 0) << Err("earlier");
  EXPECT_THAT(Out("earlier"), ::testing::HasSubstr("version: this run was made by another version of the game"));
  EXPECT_THAT(Out("earlier"),
              ::testing::HasSubstr("replay: reaches the recorded end: it plays the same on this version\n"));
  kept->end.coins += 5;
  ASSERT_TRUE(runner::WriteFileAtomically(earlier, runner::EncodeRun(*kept)));
  EXPECT_EQ(Wait(Start({"--headless", "--replay", earlier.string()}, "earlier")), 1);
  EXPECT_THAT(Err("earlier"), ::testing::HasSubstr("the replay does not reach the recorded end: the run plays "
                                                   "otherwise on this version of the game\n  coins: recorded +"));

  const fs::path exported = dir_ / "shared.run";
  EXPECT_EQ(Run({"--export-run", "city-1", "--runs", runs.string(), "--output", exported.string()}), 0);
  EXPECT_EQ(ReadText(exported), ReadText(best));

  const fs::path notARun = dir_ / "notes.run";
  std::ofstream(notARun) << "a shopping list";
  struct Refused {
    std::vector<std::string> args;
    std::string reason;
  };
  const Refused cases[] = {
      {{"--headless", "--replay", notARun.string()}, "not a run file"},
      {{"--export-run", "city-11", "--runs", runs.string()}, "expects a level such as city-3"},
      {{"--export-run", "offroad-2", "--runs", runs.string()}, "no completed run of offroad-2"},
  };
  for (const Refused& refused : cases) {
    EXPECT_EQ(Wait(Start(refused.args, "refused")), 1) << refused.reason;
    EXPECT_THAT(Err("refused"), ::testing::HasSubstr(refused.reason));
  }
}

}  // namespace
