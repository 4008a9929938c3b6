#pragma once
// Runs the built game the way a player's session would be replayed: headless, memory store,
// seed 1, 60 frames a second, a script made of set-up lines and script files from tests/e2e/scripts, and the trace
// read back as JSON lines.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "runner/TraceWriter.h"

extern char** environ;

namespace e2e {

using runner::Json;

struct Trace {
  int exitCode = -1;
  std::vector<Json> lines;

  std::vector<Json> Events(std::string_view event) const {
    std::vector<Json> found;
    for (const Json& line : lines)
      if (line.value("event", "") == event) found.push_back(line);
    return found;
  }
  /// The texts of the log lines, in order, leaving out `skipped`.
  std::vector<std::string> Logs(std::string_view skipped = "") const {
    std::vector<std::string> texts;
    for (const Json& line : Events("log"))
      if (line["text"] != skipped) texts.push_back(line["text"]);
    return texts;
  }
  /// Values written under `key`, in order.
  std::vector<int> Writes(std::string_view key) const {
    std::vector<int> values;
    for (const Json& line : Events("store"))
      if (line["key"] == key) values.push_back(line["value"]);
    return values;
  }
  /// Number of `sound` plays of `source`.
  int Plays(std::string_view source) const {
    int count = 0;
    for (const Json& line : Events("sound")) count += line["source"] == source && line["action"] == "play";
    return count;
  }
  /// Every `active` switch of the object at `path`, in order.
  std::vector<bool> Switches(std::string_view path) const {
    std::vector<bool> values;
    for (const Json& line : Events("active"))
      if (line["path"] == path) values.push_back(line["value"]);
    return values;
  }
  /// The `state` events, in order.
  std::vector<Json> Dumps() const { return Events("state"); }
  /// A printable piece of the trace for failure messages.
  std::string Tail(size_t count = 40) const {
    std::string text;
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
      text += lines[i].dump() + "\n";
    return text;
  }
};

inline std::filesystem::path ScriptDir() { return std::filesystem::path(BUS_GAME_SOURCE_DIR) / "tests/e2e/scripts"; }

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// What the built game printed for one script, and how it ended.
struct RawRun {
  int exitCode = -1;
  std::string trace;  ///< standard output, byte for byte
};

inline std::filesystem::path ScratchDir(const std::string& tag) {
  return std::filesystem::temp_directory_path() /
         ("bus-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(std::hash<std::string>{}(tag)));
}

/// Runs `program` with `args` (no shell) and reads what it printed on standard output; standard
/// error goes into the output too when `withErrors`. `tag` keeps the scratch files of runs
/// that go on at the same time apart.
inline RawRun RunProgram(const std::string& program, std::vector<std::string> args, const std::string& tag,
                         bool withErrors = true) {
  const std::filesystem::path dir = ScratchDir(tag + "-out");
  std::filesystem::create_directories(dir);
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::filesystem::path outFile = dir / "trace.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (withErrors)
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  else
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  RawRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.trace = ReadFile(outFile);
  std::filesystem::remove_all(dir);
  return run;
}

/// Runs `program` headless on `script` with the memory store, seed 1 and 60 frames a second,
/// and `extraArgs` after those.
inline RawRun RunScriptText(const std::string& program, const std::string& script, const std::string& tag,
                            const std::vector<std::string>& extraArgs = {}) {
  const std::filesystem::path dir = ScratchDir(tag);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "script.txt") << script;
  std::vector<std::string> args{
      "--headless", "--memory-store", "--seed", "1", "--fps", "60", "--script", (dir / "script.txt").string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  RawRun run = RunProgram(program, args, tag, false);
  std::filesystem::remove_all(dir);
  return run;
}

/// `setUp` followed by the named script files as one script.
inline std::string ComposeScript(const std::string& setUp, const std::vector<std::string>& files) {
  std::string script = setUp;
  for (const std::string& file : files) {
    script += '\n';
    script += ReadFile(ScriptDir() / file);
  }
  return script;
}

/// Runs `setUp` followed by the named script files as one script.
inline Trace RunScripted(const std::string& setUp, const std::vector<std::string>& files) {
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  RawRun run = RunScriptText(BUS_GAME_BINARY, ComposeScript(setUp, files), name);
  Trace trace;
  trace.exitCode = run.exitCode;
  std::istringstream in(run.trace);
  for (std::string line; std::getline(in, line);) trace.lines.push_back(Json::parse(line, nullptr, false));
  return trace;
}

}  // namespace e2e
