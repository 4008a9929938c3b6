#pragma once

#include "runner/Options.h"

namespace runner {

/// The desktop game's entry, where the desktop is built; returns kExitNoDisplay without a display.
using DesktopEntry = int (*)(const Options& options);

/// The program's entry: parses the command line and runs the desktop game or a headless mode.
/// Without `desktop` (or without a display) a run that asks for the window plays the headless demo.
int Main(int argc, char** argv, DesktopEntry desktop = nullptr);

}  // namespace runner
