// Scripts drive the whole game: the scenes, their buttons and every public operation with
// whatever arguments the script gives. No script may crash the game: an index out of range or
// a missing reference is refused or reported, never followed. Each input is kept short (a few
// dozen commands and frames) so the fuzzer tries many.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/assembly/SceneRegistration.h"
#include "runner/GameSession.h"
#include "runner/Script.h"
#include "runner/ScriptRunner.h"

namespace {

constexpr size_t kMaxCommands = 48;
constexpr int kMaxFramesPerCommand = 30;
constexpr float kMaxSecondsPerCommand = 0.5f;

/// The script with its waits shortened, so that one input stays a fraction of a second.
runner::Script Bounded(runner::Script script) {
  if (script.commands.size() > kMaxCommands) script.commands.resize(kMaxCommands);
  for (runner::Command& command : script.commands) {
    switch (command.kind) {
      case runner::CommandKind::Frames:
        command.count = std::clamp(command.count, 0, kMaxFramesPerCommand);
        break;
      case runner::CommandKind::Seconds:
      case runner::CommandKind::Until:
        command.values[0] = std::clamp(command.values[0], 0.0f, kMaxSecondsPerCommand);
        break;
      default:
        break;
    }
  }
  return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  runner::Script script = runner::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!script.errors.empty()) return 0;  // a script with errors is not run
  runner::Options options;
  options.headless = true;
  options.memoryStore = true;
  options.dataDir = content::DefaultDataDir();
  runner::GameSession session(options, nullptr);
  runner::FixedClockHost host(session.GetEngine(), options.fps);
  runner::ScriptRunner scriptRunner(session.GetEngine(), session.Trace(), host);
  scriptRunner.Run(Bounded(std::move(script)));
  return 0;
}
