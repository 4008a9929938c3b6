/*
 * Checks a web address and hands it to an external handler program without blocking the caller.
 * OpenAddress runs Accepts first, builds the argument vector, spawns the child and passes its pid
 * to a detached thread that reaps it. A true result therefore means only that the handler started,
 * not that a page opened.
 */
#include "platform/os/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/engine/Engine.h"

extern char** environ;

namespace engine {

namespace {
constexpr size_t kMaxAddressLength = 4096;

// Only `text` is lowered, so `prefix` must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

/// The handler is reaped by a thread of its own, so the game never waits for a browser.
void ReapLater(pid_t child) {
  std::thread([child] {
    int status = 0;
    // A signal can interrupt the wait; without the retry the finished child would stay a zombie.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}
}  // namespace

UrlOpener::UrlOpener(Engine& engine, std::string program) : engine_(engine), program_(std::move(program)) {}

bool UrlOpener::Accepts(std::string_view address) {
  if (address.size() > kMaxAddressLength) return false;
  size_t schemeLength = 0;
  if (StartsWithNoCase(address, "https://"))
    schemeLength = 8;
  else if (StartsWithNoCase(address, "http://"))
    schemeLength = 7;
  else
    return false;
  std::string_view rest = address.substr(schemeLength);
  if (rest.empty() || rest.front() == '/') return false;  // no host
  for (char c : address) {
    auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass, so unescaped UTF-8 is accepted.
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  return true;
}

std::vector<std::string> UrlOpener::Arguments(std::string_view address) const {
  return {program_, std::string(address)};
}

bool UrlOpener::OpenAddress(std::string_view address) {
  if (!Accepts(address)) {
    engine_.ReportError("refused to open an address that is not a plain web address: " +
                        std::string(address.substr(0, 200)));
    return false;
  }
  std::vector<std::string> arguments = Arguments(address);
  std::vector<char*> argv;
  // These pointers refer into `arguments`, which must stay alive and unchanged until the spawn
  // call returns.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // The handler's chatter must not mix into our output.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int failed = posix_spawnp(&child, program_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (failed != 0) {
    engine_.ReportError("could not start " + program_ + ": " + std::strerror(failed));
    return false;
  }
  ReapLater(child);
  return true;
}

void UrlOpener::Install() {
  // The callback holds `this`, so the opener must outlive its use by the engine.
  engine_.SetUrlOpener([this](std::string_view address) { OpenAddress(address); });
}

}  // namespace engine
