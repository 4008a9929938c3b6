// Runs the built program the way outside checks do: headless, memory store, a script file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct RunResult {
  int exitCode = -1;
  std::string out;
};

class BinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("bus-runner-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string WriteScript(const std::string& text) {
    std::filesystem::path file = dir_ / ("script" + std::to_string(++scripts_) + ".txt");
    std::ofstream(file) << text;
    return file.string();
  }

  /// Spawns the program with an argument vector (no shell), stdout into a file.
  RunResult Run(std::vector<std::string> args) {
    std::filesystem::path outFile = dir_ / "out.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    args.insert(args.begin(), BUS_GAME_BINARY);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    RunResult result;
    if (posix_spawn(&pid, BUS_GAME_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(outFile);
    std::stringstream text;
    text << in.rdbuf();
    result.out = text.str();
    return result;
  }

  std::filesystem::path dir_;
  int scripts_ = 0;
};

TEST_F(BinaryTest, SameScriptGivesTheSameTraceByteForByte) {
  std::string script = WriteScript(
      "store Coins 1200\n"
      "boot MainMenu\n"
      "autopilot on\n"
      "seconds 45\n"
      "dump\n");
  RunResult first = Run({"--headless", "--memory-store", "--seed", "7", "--script", script});
  RunResult second = Run({"--headless", "--memory-store", "--seed", "7", "--script", script});
  EXPECT_EQ(first.exitCode, 0) << first.out.substr(0, 2000);
  EXPECT_GT(first.out.size(), 200u);
  EXPECT_EQ(first.out, second.out);
}

TEST_F(BinaryTest, UnknownSceneIsAnErrorEventAndANonZeroExit) {
  RunResult result = Run({"--headless", "--memory-store", "--script", WriteScript("frames 2\nboot Atlantis\ndump\n")});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.out.find(R"("event":"error","text":"unknown scene: Atlantis")"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find(R"("text":"line 2: cannot boot scene 'Atlantis'")"), std::string::npos);
  EXPECT_EQ(result.out.find(R"("event":"state")"), std::string::npos);
}

TEST_F(BinaryTest, BadScriptLineIsAnErrorEventAndANonZeroExit) {
  RunResult result = Run({"--headless", "--memory-store", "--script", WriteScript("frames 1\nwarp 9\n")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, R"({"frame":0,"time":0.0,"event":"error","text":"line 2: unknown command 'warp'"})"
                        "\n");
}

TEST_F(BinaryTest, TraceFilterNarrowsTheTrace) {
  RunResult result = Run({"--headless", "--memory-store", "--trace-filter", "scene,state", "--script",
                          WriteScript("boot MainMenu\nframes 10\ndump\n")});
  EXPECT_EQ(result.exitCode, 0);
  std::istringstream lines(result.out);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_TRUE(line.find(R"("event":"scene")") != std::string::npos ||
                line.find(R"("event":"state")") != std::string::npos)
        << line;
  EXPECT_EQ(count, 2);
}

TEST_F(BinaryTest, ReportsRunWithoutAWindowEvenWhereOneCouldOpen) {
  // Were a window to open, the game would wait for a player and the run would never end.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  RunResult content = Run({"--check-content"});
  RunResult level = Run({"--autoplay", "--memory-store", "--level", "0"});
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(content.exitCode, 0);
  EXPECT_NE(content.out.find("content ok"), std::string::npos) << content.out;
  EXPECT_EQ(level.exitCode, 0);
  EXPECT_NE(level.out.find("completed"), std::string::npos) << level.out;
}

}  // namespace
