#pragma once

namespace runner {

struct Options;

/// Runs the desktop game; returns kExitNoDisplay when there is no display to open.
using DesktopEntry = int (*)(const Options& options);

/// The program's entry: parses the command line and runs the desktop game (when one is
/// given and a display exists) or a headless mode.
int Main(int argc, char** argv, DesktopEntry desktop = nullptr);

}  // namespace runner
