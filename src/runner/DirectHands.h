#pragma once
// The built-in player's hands that write its decisions into the game's inputs directly: the
// quickest way to play, and the one the recorded traces of the built-in player come from.

#include "platform/engine/Engine.h"
#include "runner/PlayerHands.h"

namespace runner {

class DirectHands : public PlayerHands {
 public:
  explicit DirectHands(engine::Engine& engine) : engine_(engine) {}

  void Walk(engine::Vec2 deflection) override { engine_.GetInput().SetJoystick(deflection); }
  void Drive(const engine::DrivingInput& pedals) override { engine_.GetInput().SetDriving(pedals); }
  bool Tap(engine::Button& button) override {
    button.Click();
    return true;
  }
  void Release() override;

 private:
  engine::Engine& engine_;
};

}  // namespace runner
