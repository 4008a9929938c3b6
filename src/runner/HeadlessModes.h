#pragma once
// The headless ways to run the game; each returns the process exit code.

#include "runner/Options.h"

namespace runner {

/// Runs `options.scriptFile`, printing the trace; non-zero when the script or the game met an error.
int RunScriptFile(const Options& options);
/// Plays one level (or all twenty) with the built-in player and prints its progress.
int RunAutoplay(const Options& options);
/// Prints each problem of the authored data; non-zero when there is one.
int RunCheckContent(const Options& options);

}  // namespace runner
