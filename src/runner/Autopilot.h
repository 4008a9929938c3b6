#pragma once
// The built-in player. It looks at the game as a player would (the screen that is up, where
// the driver, the bus and the bay are) and answers with a player's inputs only: pressing
// buttons, the joystick and the pedals. It takes over from whatever state it finds, menus
// included, and stops at the end screen. Its hands (runner/PlayerHands.h) decide how the inputs
// reach the game: written in directly, or as fingers on the on-screen controls.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "runner/PlayerHands.h"
#include "runner/RouteFollower.h"

namespace game {
class UiObjectController;
class LevelControlling;
class MainMenuHandler;
}  // namespace game

namespace content {
class RouteGuide;
}

namespace runner {

/// What to play; -1 keeps the profile's choice.
struct AutopilotGoal {
  int mode = -1;
  int level = -1;
  int vehicle = -1;
};

/// Blocked: the goal cannot be reached with a player's inputs (a locked level, say).
enum class AutopilotOutcome { Playing, Completed, Failed, TimeUp, Blocked };

std::string_view OutcomeName(AutopilotOutcome outcome);

class Autopilot {
 public:
  /// Hears each milestone as a short line: "boarded", "reached stop 1", "refill: ...".
  using NoteListener = std::function<void(const std::string& note)>;

  /// Without hands of its own it writes its inputs into the game directly (runner/DirectHands.h).
  explicit Autopilot(engine::Engine& engine, AutopilotGoal goal = {}, std::unique_ptr<PlayerHands> hands = {});
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  /// Reads the game and sets the inputs for the coming frame; call once before each frame.
  void Tick();
  /// Lets go of the joystick, axes and pedals.
  void Release();
  void SetNoteListener(NoteListener listener) { onNote_ = std::move(listener); }

  AutopilotOutcome Outcome() const { return outcome_; }
  /// A short word for what it is doing ("menu", "walking", "driving", ...).
  const std::string& Phase() const { return phase_; }

 private:
  // Front end.
  void PlayMenu(game::MainMenuHandler& menu);
  void PlayShowroom();
  void PlayModeSelection();
  void PlayLevelSelection();
  // A level.
  void PlayLevel(game::UiObjectController& ui, game::LevelControlling& level);
  bool AnswerPanels(game::UiObjectController& ui);
  void ChooseRefill();
  void Walk(game::LevelControlling& level);
  void Drive(game::LevelControlling& level);
  void FollowBay(game::LevelControlling& level);

  /// Clicks the pressable button bound to `operation`; false when there is none (or it is
  /// too soon after the previous click: a player needs a moment between presses).
  bool Press(std::string_view operation, const std::vector<std::string>& args = {});
  bool CanPress(std::string_view operation, const std::vector<std::string>& args = {}) const;
  void SetPhase(std::string_view phase);
  void Note(const std::string& note);
  void Finish(AutopilotOutcome outcome, const std::string& note);

  engine::Engine& engine_;
  AutopilotGoal goal_;
  std::unique_ptr<PlayerHands> hands_;
  AutopilotOutcome outcome_ = AutopilotOutcome::Playing;
  std::string phase_ = "starting";
  NoteListener onNote_;
  double lastPress_ = -1;  ///< real seconds

  std::string screen_;  ///< the menu screen seen last; choices are made again on a new one
  bool modeChosen_ = false;
  bool levelChosen_ = false;

  /// The level run the state below belongs to; a new run (restart, next level) starts it afresh.
  engine::Handle<game::LevelControlling> run_;
  void StartRun(game::LevelControlling& level);

  // On foot.
  bool reachedApproach_ = false;
  engine::Vec3 lastFootPosition_;
  double footCheckAt_ = 0;
  double sidestepUntil_ = 0;

  // Driving.
  engine::Handle<content::RouteGuide> guide_;
  RouteFollower follower_;
  int leg_ = -1;
  bool boarded_ = false;
  int stopsReached_ = 0;
  bool parked_ = false;
};

}  // namespace runner
