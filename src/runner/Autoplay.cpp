#include "runner/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ostream>

#include "level/LevelControlling.h"
#include "level/StoredChoice.h"
#include "level/TimeUPHandler.h"
#include "platform/vehicle/VehicleController.h"
#include "runner/ButtonPress.h"
#include "runner/HumanHands.h"
#include "runner/StopSignals.h"
#include "state/PlayerPrefsHandler.h"

namespace runner {

namespace {

std::string Clock(double seconds) {
  char text[32];
  int whole = static_cast<int>(seconds < 0 ? 0 : seconds);
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

/// From an end screen or a level in progress back to the menu, the way a player would.
void ReturnToMenu(GameSession& session, float frameSeconds) {
  engine::Engine& engine = session.GetEngine();
  if (engine.Tree().ActiveSceneName().empty()) {
    session.BootFirstScene(frameSeconds);
    return;
  }
  if (engine.Tree().ActiveSceneName() == GameSession::kFirstScene) return;
  for (int frame = 0; frame < 600 && engine.Tree().ActiveSceneName() != GameSession::kFirstScene && !StopSignal();
       ++frame) {
    if (auto* home = FindButton(engine, ButtonAction::Click, "HomeBtnPressed").pressable)
      home->Click();
    else if (auto* pause = FindButton(engine, ButtonAction::Click, "PauseBtnPressed").pressable)
      pause->Click();
    engine.Frame(frameSeconds);
  }
}

void ReadResult(engine::Engine& engine, LevelRun& run) {
  auto* level = game::LevelControlling::Instance(engine);
  if (!level) return;
  run.playSeconds = level->total_time_play;
  if (auto* vehicle = level->SelectedVehicleController()) run.fuelLeft = vehicle->fuel;
  if (auto* countdown = engine.Tree().FindObjectOfType<game::TimeUPHandler>())
    run.secondsLeft = static_cast<float>(countdown->Mins()) * 60 + countdown->Secs();
}

}  // namespace

std::string LevelLabel(int mode, int level) {
  return std::string(mode == 1 ? "offroad " : "city ") + std::to_string(level + 1);
}

LevelRun PlayLevel(GameSession& session, AutopilotGoal goal, float frameSeconds, std::ostream* progress, bool human,
                   const std::function<void()>& afterFrame) {
  engine::Engine& engine = session.GetEngine();
  auto started = std::chrono::steady_clock::now();
  game::PlayerPrefsHandler prefs(engine.Prefs());
  LevelRun run;
  run.mode = goal.mode >= 0 ? goal.mode : prefs.SelectedMode();
  // A kill right after Next on the last level can leave the choice one past the end; the
  // game plays the nearest level, and so does the built-in player.
  run.level = goal.level >= 0 ? goal.level : game::PlayedLevel(prefs.SelectedLevel());
  std::string label = LevelLabel(run.mode, run.level);
  ReturnToMenu(session, frameSeconds);
  int coinsBefore = prefs.CoinsEarned();
  double startTime = engine.Schedule().GameTime();
  double levelStart = -1;

  auto say = [&](const std::string& line) {
    if (!progress) return;
    double since = levelStart >= 0 ? engine.Schedule().GameTime() - levelStart : 0;
    *progress << "[" << label << " " << Clock(since) << "] " << line << '\n';
  };
  int listener = session.Trace().AddListener([&](const Json& event) {
    const std::string kind = event.value("event", std::string());
    if (kind == "scene" && event.value("name", std::string()) == "GamePlay 1") {
      levelStart = engine.Schedule().GameTime();
      say("level started");
    }
    if (kind == "store" && event.value("key", std::string()) == "Coins")
      say("coins " + event["value"].dump() + " (" + std::to_string(event["value"].get<int>() - coinsBefore) +
          " this run)");
  });
  Autopilot pilot(engine, goal, human ? std::make_unique<HumanHands>(engine) : nullptr);
  pilot.SetNoteListener([&](const std::string& note) {
    if (note.starts_with("refill:")) ++run.refills;
    say(note);
  });
  // Frames bound the run too: a game held at time scale 0 would never use up its game time.
  const auto frameLimit = static_cast<long>(kLevelGameSecondsLimit / frameSeconds);
  for (long frame = 0;
       pilot.Outcome() == AutopilotOutcome::Playing && frame < frameLimit &&
       engine.Schedule().GameTime() - startTime < kLevelGameSecondsLimit && !engine.QuitRequested() && !StopSignal();
       ++frame) {
    pilot.Tick();
    engine.Frame(frameSeconds);
    if (afterFrame) afterFrame();
  }
  session.Trace().RemoveListener(listener);
  pilot.Release();

  run.outcome = pilot.Outcome();
  if (run.outcome == AutopilotOutcome::Playing) say("not finished within " + Clock(kLevelGameSecondsLimit));
  ReadResult(engine, run);
  // A stored balance may sit anywhere in the 32-bit range: the difference is taken in 64 bits.
  run.coins = static_cast<int>(std::clamp<int64_t>(int64_t{prefs.CoinsEarned()} - coinsBefore, INT32_MIN, INT32_MAX));
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  say(std::string(OutcomeName(run.outcome)) + ": play time " + Clock(run.playSeconds) + ", " + Clock(run.secondsLeft) +
      " left, fuel " + std::to_string(static_cast<int>(run.fuelLeft)) + ", coins " + (run.coins >= 0 ? "+" : "") +
      std::to_string(run.coins));
  return run;
}

void PrintTable(const std::vector<LevelRun>& runs, std::ostream& out) {
  char line[160];
  std::snprintf(line, sizeof line, "%-11s %-10s %9s %9s %7s %9s %7s %8s\n", "level", "outcome", "play", "left", "coins",
                "fuel left", "refills", "wall s");
  out << line;
  int completed = 0;
  double wall = 0;
  for (const LevelRun& run : runs) {
    std::snprintf(line, sizeof line, "%-11s %-10s %9s %9s %7d %8.1f%% %7d %8.2f\n",
                  LevelLabel(run.mode, run.level).c_str(), std::string(OutcomeName(run.outcome)).c_str(),
                  Clock(run.playSeconds).c_str(), Clock(run.secondsLeft).c_str(), run.coins, run.fuelLeft, run.refills,
                  run.wallSeconds);
    out << line;
    completed += run.outcome == AutopilotOutcome::Completed;
    wall += run.wallSeconds;
  }
  std::snprintf(line, sizeof line, "%d of %zu completed, %.2f s wall time\n", completed, runs.size(), wall);
  out << line;
}

}  // namespace runner
