#include "runner/HeadlessModes.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "content/data/ContentCheck.h"
#include "platform/ads/AdsService.h"
#include "platform/os/BoundedFile.h"
#include "platform/store/PlayerPrefs.h"
#include "runner/Autoplay.h"
#include "runner/GameSession.h"
#include "runner/RunKeeping.h"
#include "runner/ScriptRunner.h"
#include "runner/StopSignals.h"
#include "state/PlayerPrefsHandler.h"

namespace runner {

std::optional<std::string> ReadScriptFile(const std::string& file, std::string& text) {
  std::optional<std::string> problem =
      engine::ReadBoundedFile(file, kMaxScriptBytes, text, [] { return StopSignal() != 0; });
  if (problem)
    return (file == "-" ? std::string("the script on standard input") : "the script " + file) + " " + *problem;
  return std::nullopt;
}

int RunScriptFile(const Options& options) {
  std::string text;
  if (std::optional<std::string> problem = ReadScriptFile(options.scriptFile, text)) {
    std::cerr << "bus-game: " << *problem << '\n';
    return 2;
  }
  GameSession session(options, &std::cout);
  std::optional<RunKeeping> keeping;
  if (std::filesystem::path folder = RunsFolder(options); !folder.empty()) keeping.emplace(session, folder);
  FixedClockHost host(session.GetEngine(), options.fps);
  ScriptRunner runner(session.GetEngine(), session.Trace(), host);
  bool ok = runner.Run(ParseScript(text));
  std::cout.flush();
  return ok && session.Trace().ErrorCount() == 0 ? 0 : 1;
}

namespace {

/// A throwaway profile starts with only the first level and vehicle: the asked-for ones are
/// opened first, as set-up. A real profile is played as it stands.
void OpenGoalOnThrowawayProfile(GameSession& session, const AutopilotGoal& goal) {
  if (!session.GetOptions().memoryStore) return;
  engine::PlayerPrefs& prefs = session.GetEngine().Prefs();
  if (goal.level >= 0) {
    int mode = goal.mode >= 0 ? goal.mode : game::PlayerPrefsHandler(prefs).SelectedMode();
    std::string key = std::string(game::PlayerPrefsHandler::unlockedLevel) + std::to_string(mode);
    if (prefs.GetInt(key, 1) < goal.level + 1) prefs.SetIntQuietly(key, goal.level + 1);
  }
  if (goal.vehicle > 0) prefs.SetIntQuietly(game::PlayerPrefsHandler::VehicleOwnershipKey(goal.vehicle), 1);
}

}  // namespace

int RunAutoplay(const Options& options) {
  GameSession session(options, nullptr);
  if (!session.SetupError().empty()) {
    std::cerr << "bus-game: " << session.SetupError() << '\n';
    return 1;
  }
  std::optional<RunKeeping> keeping;
  if (std::filesystem::path folder = RunsFolder(options); !folder.empty()) keeping.emplace(session, folder);
  // No trace is printed here, but the game's own faults must not pass unseen.
  session.Trace().AddListener([](const Json& event) {
    if (event["event"] == "error") std::cerr << "error: " << event["text"].get<std::string>() << '\n';
  });
  float frameSeconds = 1.0f / static_cast<float>(options.fps);
  std::vector<AutopilotGoal> goals;
  if (options.allLevels) {
    for (int mode = 0; mode < 2; ++mode)
      for (int level = 0; level < 10; ++level) goals.push_back({mode, level, options.vehicle});
  } else {
    goals.push_back({options.mode, options.level, options.vehicle});
  }
  std::vector<LevelRun> runs;
  for (const AutopilotGoal& goal : goals) {
    if (StopSignal()) break;
    OpenGoalOnThrowawayProfile(session, goal);
    runs.push_back(PlayLevel(session, goal, frameSeconds, options.allLevels ? nullptr : &std::cout, options.human));
    if (options.allLevels)
      std::cerr << LevelLabel(runs.back().mode, runs.back().level) << ": " << OutcomeName(runs.back().outcome) << '\n';
  }
  PrintTable(runs, std::cout);
  const engine::AdsService& ads = session.GetEngine().Ads();
  std::cout << "interstitials: " << ads.InterstitialCount() << " requested, " << ads.ShownInterstitialCount()
            << " shown\n";
  bool allCompleted = std::all_of(runs.begin(), runs.end(),
                                  [](const LevelRun& run) { return run.outcome == AutopilotOutcome::Completed; });
  return allCompleted && session.Trace().ErrorCount() == 0 ? 0 : 1;
}

int RunCheckContent(const Options& options) {
  std::vector<std::string> problems = content::CheckContent(options.dataDir);
  for (const std::string& problem : problems) std::cout << problem << '\n';
  if (problems.empty()) std::cout << "content ok: " << options.dataDir.string() << '\n';
  return problems.empty() ? 0 : 1;
}

}  // namespace runner
