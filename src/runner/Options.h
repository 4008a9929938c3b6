#pragma once
// What the command line asks for. The desktop reads the same options (window, profile, seed,
// script), so both fronts start the game in the same way.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace runner {

struct Options {
  bool headless = false;
  bool fullscreen = false;
  std::string scriptFile;      ///< empty: no script
  std::string screenshotFile;  ///< desktop: a PNG written at exit
  std::string profilePath;     ///< empty: the default profile location
  bool memoryStore = false;    ///< progress kept in memory only (tests, scripts)
  uint64_t seed = 1;
  int fps = 60;                          ///< headless frames per real second
  std::vector<std::string> traceFilter;  ///< empty: every event

  bool autoplay = false;
  int mode = -1;     ///< -1: whatever the profile holds
  int level = -1;    ///< -1: whatever the profile holds
  int vehicle = -1;  ///< -1: whatever the profile holds
  bool allLevels = false;
  bool human = false;  ///< the built-in player at a keyboard, with a person's reactions
  bool checkContent = false;

  std::string replayFile;  ///< a recorded run to check (headless) or watch (desktop)
  std::string exportRun;   ///< "city-3": write that level's best run to `outputFile`
  std::string outputFile;  ///< where an exported run goes; empty: "<level>.run" here
  std::string runsDir;     ///< where runs are kept; empty: beside the profile

  std::filesystem::path dataDir;  ///< the authored content
};

/// What desktop::Run returns when there is no display: the caller then runs the headless demo.
inline constexpr int kExitNoDisplay = 69;
/// Every command line the program refuses.
inline constexpr int kExitBadCommandLine = 105;

}  // namespace runner
