#pragma once
// A fresh directory per test for a save file, and the small helpers the store tests share.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace storetest {

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs `body` in a child process; its exit code comes back.
inline int InChild(const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

class SaveDirectoryTest : public ::testing::Test {
 public:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "bus-store-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "profile.sqlite";
  }
  void TearDown() override {
    std::error_code error;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, error);
    std::filesystem::remove_all(dir, error);
  }

  std::filesystem::path dir;
  std::filesystem::path file;
};

}  // namespace storetest
