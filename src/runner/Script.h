#pragma once
// A scenario script: one command per line, `#` starts a comment, words are separated by
// spaces and a double-quoted word may hold spaces ("GamePlay 1"). Parsing checks every
// argument, so a script that parses runs without argument surprises.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

enum class CommandKind {
  Store,
  Boot,
  Frames,
  Seconds,
  Until,
  Click,
  Press,
  Release,
  Joystick,
  Drive,
  Axes,
  PointerDown,
  PointerMove,
  PointerUp,
  Nav,
  Fuel,
  Call,
  AdsRewarded,
  AdsComplete,
  Autopilot,
  Dump,
  Screenshot,
};

/// One `FIELD=VALUE` condition of `until`.
struct FieldMatch {
  std::string field;
  std::string value;
  friend bool operator==(const FieldMatch&, const FieldMatch&) = default;
};

struct Command {
  CommandKind kind = CommandKind::Dump;
  int line = 0;
  /// Store key, scene, event, operation, "Class.Operation", file or `nav` move, as the command
  /// has it; "touch" for `autopilot touch`.
  std::string name;
  /// Arguments of `click`, `press`, `release` and `call`.
  std::vector<std::string> args;
  std::vector<FieldMatch> matches;  ///< `until`
  int count = 0;                    ///< `store` value, `frames` count, `pointer` finger
  /// `seconds` S; `until` timeout; joystick, axes, pointer and drive values; `fuel` X.
  std::array<float, 3> values{};
  bool flag = false;  ///< `ads` ready / completed, `autopilot` on
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct Script {
  std::vector<Command> commands;
  std::vector<ScriptError> errors;  ///< a script with errors is not run
};

/// Fingers a script can hold down at once (ids 0 to kScriptFingers - 1).
inline constexpr int kScriptFingers = 10;
/// Seconds an `until` waits when the script names no timeout.
inline constexpr float kDefaultUntilTimeout = 60;
/// The longest `seconds` or `timeout` a script may ask for (about eleven days of play); larger
/// values would overflow the frame count they are turned into.
inline constexpr float kMaxScriptSeconds = 1e6f;
/// The most frames one `frames N` may ask for: the same bound as `seconds`.
inline constexpr int kMaxScriptFrames = 1000000;

Script ParseScript(std::string_view text);
/// Splits a line into words, honouring double quotes; false on an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words);

}  // namespace runner
