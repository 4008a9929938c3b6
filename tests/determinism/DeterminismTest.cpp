// The same script, seed and frame rate give the same trace, byte for byte: twice in this build,
// and against the Release program when ./test has built one (BUS_GAME_RELEASE_BINARY). The
// scripts play long stretches of the real game, so any dependence on addresses, uninitialised
// values, unordered containers or optimiser-sensitive arithmetic shows up as a difference.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/assembly/SceneRegistration.h"
#include "runner/GameSession.h"
#include "runner/Script.h"
#include "runner/ScriptRunner.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Scenario {
  const char* name;
  uint64_t seed;
  const char* script;
};

const Scenario kScenarios[] = {
    {"menu to the end of a level by the built-in player", 7,
     "store Coins 1200\n"
     "boot MainMenu\n"
     "autopilot on\n"
     "seconds 200\n"
     "dump\n"},
    {"off-road level with the player interrupted, fuel run low and no video to watch", 99,
     "store SelectedMode 1\n"
     "store SelectedLevelSelectedMode 3\n"
     "store UnlockedLevel1 4\n"
     "ads rewarded unready\n"
     "boot \"GamePlay 1\"\n"
     "autopilot on\n"
     "seconds 25\n"
     "autopilot off\n"
     "drive 1 0 0.7\n"
     "seconds 4\n"
     "drive 0 1 -0.4\n"
     "seconds 2\n"
     "fuel 6\n"
     "autopilot on\n"
     "seconds 60\n"
     "dump\n"},
};

/// The trace of `script` run in this process, as the headless runner would print it.
std::string TraceInProcess(const Scenario& scenario) {
  runner::Options options;
  options.headless = true;
  options.memoryStore = true;
  options.seed = scenario.seed;
  options.dataDir = content::DefaultDataDir();
  std::ostringstream out;
  {
    runner::GameSession session(options, &out);
    runner::FixedClockHost host(session.GetEngine(), options.fps);
    runner::ScriptRunner scriptRunner(session.GetEngine(), session.Trace(), host);
    scriptRunner.Run(runner::ParseScript(scenario.script));
  }
  return out.str();
}

/// Runs `program` (looked up on PATH when it names no folder) with an argument vector, no
/// shell: `before` first, then the runner's options; its standard output.
std::string TraceOfProgram(const std::string& program, const Scenario& scenario, const fs::path& dir,
                           std::vector<std::string> before = {}) {
  fs::path scriptFile = dir / "script.txt", outFile = dir / "trace.jsonl";
  std::ofstream(scriptFile) << scenario.script;
  std::vector<std::string> args = {program};
  args.insert(args.end(), before.begin(), before.end());
  for (std::string arg : {"--headless", "--memory-store", "--seed"}) args.push_back(arg);
  args.insert(args.end(), {std::to_string(scenario.seed), "--script", scriptFile.string()});
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(outFile);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The first line where two traces part, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream inA(a), inB(b);
  std::string lineA, lineB;
  for (int line = 1;; ++line) {
    bool moreA = static_cast<bool>(std::getline(inA, lineA)), moreB = static_cast<bool>(std::getline(inB, lineB));
    if (!moreA && !moreB) return "none";
    if (lineA != lineB || moreA != moreB)
      return "line " + std::to_string(line) + ":\n  " + (moreA ? lineA : "<end>") + "\n  " + (moreB ? lineB : "<end>");
  }
}

TEST(Determinism, SameScriptTwiceGivesTheSameTraceByteForByte) {
  for (const Scenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.name);
    std::string first = TraceInProcess(scenario);
    std::string second = TraceInProcess(scenario);
    EXPECT_EQ(first.find("\"event\":\"error\""), std::string::npos) << first.substr(first.find("\"error\""), 300);
    EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 50) << "the script played too little to prove much";
    EXPECT_TRUE(first == second) << "first difference at " << FirstDifference(first, second);
  }
}

/// Every scenario's trace here against `program`'s (started with `before` first).
void ExpectSameTracesAs(const std::string& program, const std::vector<std::string>& before, const char* label) {
  fs::path dir = fs::temp_directory_path() / ("bus-determinism-" + std::to_string(getpid()));
  fs::create_directories(dir);
  for (const Scenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.name);
    std::string here = TraceInProcess(scenario);
    std::string there = TraceOfProgram(program, scenario, dir, before);
    EXPECT_FALSE(there.empty()) << label << " printed nothing";
    EXPECT_TRUE(here == there) << "first difference at " << FirstDifference(here, there);
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

TEST(Determinism, DebugAndReleaseBuildsGiveTheSameTrace) {
  const char* release = std::getenv("BUS_GAME_RELEASE_BINARY");
  if (!release || !*release || !fs::exists(release))
    GTEST_SKIP() << "no Release program to compare with (./test builds one and sets BUS_GAME_RELEASE_BINARY)";
  ExpectSameTracesAs(release, {}, "the Release program");
}

// The browser build's engine, game and content, compiled to WebAssembly and run by node: the
// other C library, compiler and floating-point code generation must not change a single byte.
TEST(Determinism, WebAssemblyBuildGivesTheSameTrace) {
  const char* runner = std::getenv("BUS_GAME_NODE_RUNNER");
  if (!runner || !*runner || !fs::exists(runner))
    GTEST_SKIP() << "no WebAssembly runner to compare with (./test builds one and sets BUS_GAME_NODE_RUNNER)";
  ExpectSameTracesAs("node", {runner}, "the WebAssembly runner");
}

}  // namespace
