#pragma once

namespace runner {

/// The program's entry: parses the command line and runs the desktop game or a headless mode.
int Main(int argc, char** argv);

}  // namespace runner
