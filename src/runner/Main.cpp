#include "runner/Main.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

#include "runner/GameSession.h"
#include "runner/HeadlessModes.h"
#include "runner/Options.h"
#include "runner/RunKeeping.h"
#include "runner/RunReplay.h"
#include "runner/StopSignals.h"
#include "runner/TraceWriter.h"

namespace runner {

namespace {

int ParseMode(const std::string& text) {
  if (text == "0" || text == "city") return 0;
  if (text == "1" || text == "offroad" || text == "off-road") return 1;
  throw CLI::ValidationError("--mode", "expects city, offroad, 0 or 1");
}

void AddOptions(CLI::App& app, Options& options, std::string& mode, std::string& dataDir) {
  app.add_flag("--headless", options.headless, "No window: a fixed frame clock and a trace on stdout");
  app.add_flag("--fullscreen", options.fullscreen, "Desktop: start in fullscreen");
  app.add_option("--script", options.scriptFile, "Run a scenario script (- reads standard input)")
      ->check([](const std::string& file) { return file == "-" ? std::string() : CLI::ExistingFile(file); });
  app.add_option("--screenshot", options.screenshotFile, "Desktop: write a PNG at exit");
  auto* profile = app.add_option("--profile", options.profilePath, "The save file")->check([](const std::string& path) {
    return path.empty() ? "an empty path names no file" : "";
  });
  auto* memory = app.add_flag("--memory-store", options.memoryStore, "Keep progress in memory only");
  profile->excludes(memory);
  app.add_option("--seed", options.seed, "Seed of the game's random numbers")
      ->check(CLI::Range(uint64_t{0}, uint64_t{4294967295}));
  app.add_option("--fps", options.fps, "Headless frames per second")->check(CLI::Range(1, 1000));
  // A misspelt event name would silently print nothing; it is refused instead.
  app.add_option("--trace-filter", options.traceFilter, "Print only these events")
      ->delimiter(',')
      ->check(CLI::IsMember(std::vector<std::string>(kTraceEvents.begin(), kTraceEvents.end())));
  app.add_flag("--autoplay", options.autoplay, "Play a level with the built-in player");
  app.add_option("--mode", mode, "city (0) or offroad (1)");
  app.add_option("--level", options.level, "Level 0..9 of the mode (the level grid shows them as 1..10)")
      ->check(CLI::Range(0, 9));
  app.add_option("--vehicle", options.vehicle, "Vehicle index in the showroom")->check(CLI::NonNegativeNumber);
  app.add_flag("--all-levels", options.allLevels, "Play all twenty levels and print a table");
  app.add_flag("--human", options.human,
               "The built-in player drives with keys only, a reaction time late, as a person would");
  app.add_flag("--check-content", options.checkContent, "Check the authored data and list each problem");
  app.add_option("--replay", options.replayFile, "Play a recorded run (headless: check it)")->check(CLI::ExistingFile);
  app.add_option("--export-run", options.exportRun, "Write the best kept run of a level (city-3, offroad-10)");
  app.add_option("--output", options.outputFile, "Where --export-run writes (default: LEVEL.run)");
  app.add_option("--runs", options.runsDir, "The folder runs are kept in (default: beside the profile)");
  app.add_option("--data", dataDir, "The data directory")->check(CLI::ExistingDirectory);
}

int RunHeadless(const Options& options) {
  if (options.checkContent) return RunCheckContent(options);
  if (!options.exportRun.empty()) return RunExport(options, std::cout, std::cerr);
  if (!options.replayFile.empty()) return RunReplayCheck(options, std::cout, std::cerr);
  if (!options.scriptFile.empty()) return RunScriptFile(options);
  return RunAutoplay(options);
}

/// Reports and the built-in player's runs print to the terminal; none of them needs a window.
bool HeadlessRun(const Options& options) {
  return options.headless || options.checkContent || options.autoplay || options.allLevels ||
         !options.exportRun.empty();
}

int RunWithDisplay(const Options& options, DesktopEntry desktop) {
  if (desktop) {
    int code = desktop(options);
    if (code != kExitNoDisplay) return code;
    // With no window to watch it in, a run named is checked on the terminal instead.
    std::cerr << (options.replayFile.empty() ? "bus-game: no display; playing the headless demo instead\n"
                                             : "bus-game: no display; checking the run instead\n");
  }
  Options demo = options;
  demo.headless = true;
  // A demo nobody asked for leaves the player's save alone unless a profile was named.
  if (demo.profilePath.empty()) demo.memoryStore = true;
  if (demo.scriptFile.empty()) demo.autoplay = true;
  return RunHeadless(demo);
}

}  // namespace

int Main(int argc, char** argv, DesktopEntry desktop) {
  CLI::App app{"bus-game: drive the bus, pick up the passengers, beat the clock"};
  Options options;
  std::string mode;
  std::string dataDir;
  AddOptions(app, options, mode, dataDir);
  try {
    app.parse(argc, argv);
    if (!mode.empty()) options.mode = ParseMode(mode);
  } catch (const CLI::ParseError& error) {
    // Help and version answers are no error; every refused command line is the same one.
    const int code = app.exit(error);
    return code == 0 ? 0 : kExitBadCommandLine;
  }
  options.dataDir = ResolveDataDir(dataDir, argc > 0 ? argv[0] : nullptr);
  CatchStopSignals();
  try {
    return ExitCodeAfterSignals(HeadlessRun(options) ? RunHeadless(options) : RunWithDisplay(options, desktop));
  } catch (const std::exception& error) {
    std::cerr << "bus-game: " << error.what() << '\n';
    return ExitCodeAfterSignals(3);
  }
}

}  // namespace runner
