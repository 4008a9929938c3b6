#pragma once
// The built-in player. It looks at the game as a player would (the screen that is up, where
// the driver and the bus are) and answers with a player's inputs only: pressing buttons, the
// joystick, the camera axes and the pedals. It takes over from whatever state it finds.

#include <string>

#include "platform/core/Engine.h"

namespace runner {

/// What to play; -1 keeps the profile's choice.
struct AutopilotGoal {
  int mode = -1;
  int level = -1;
  int vehicle = -1;
};

enum class AutopilotOutcome { Playing, Completed, Failed, TimeUp };

class Autopilot {
 public:
  explicit Autopilot(engine::Engine& engine, AutopilotGoal goal = {});
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;
  ~Autopilot();

  /// Reads the game and sets the inputs for the coming frame; call once before each frame.
  void Tick();
  /// Lets go of the joystick, axes and pedals.
  void Release();

  AutopilotOutcome Outcome() const { return outcome_; }
  /// A short word for what it is doing ("menu", "walking", "driving", "parking", ...).
  const std::string& Phase() const { return phase_; }

 private:
  struct Driver;
  engine::Engine& engine_;
  AutopilotGoal goal_;
  AutopilotOutcome outcome_ = AutopilotOutcome::Playing;
  std::string phase_ = "starting";
};

}  // namespace runner
