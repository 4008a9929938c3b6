#pragma once
// The headless ways to run the game; each returns the process exit code.

#include <optional>
#include <string>

#include "runner/Options.h"

namespace runner {

/// The longest script read, far beyond any scenario: a runaway input is refused, not eaten.
inline constexpr size_t kMaxScriptBytes = size_t{16} << 20;

/// Reads a script file ("-": standard input), honouring a stop signal while it waits; the
/// returned problem names the file.
std::optional<std::string> ReadScriptFile(const std::string& file, std::string& text);

/// Runs `options.scriptFile`, printing the trace; non-zero when the script or the game met an error.
int RunScriptFile(const Options& options);
/// Plays one level (or all twenty) with the built-in player and prints its progress.
int RunAutoplay(const Options& options);
/// Prints each problem of the authored data; non-zero when there is one.
int RunCheckContent(const Options& options);

}  // namespace runner
