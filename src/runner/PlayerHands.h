#pragma once
// How the built-in player's decisions reach the game: straight into the inputs (the walking
// joystick, the vehicle's pedals, a button's click), or as fingers on the on-screen controls.

#include "platform/core/Input.h"
#include "platform/core/MathTypes.h"
#include "platform/ui/Button.h"

namespace runner {

class PlayerHands {
 public:
  virtual ~PlayerHands() = default;
  /// Before the player decides anything in a frame (a finger that tapped last frame lifts).
  virtual void BeginFrame() {}
  /// The walking joystick's deflection (-1..1 each, up positive); zero lets go.
  virtual void Walk(engine::Vec2 deflection) = 0;
  /// What the player asks of the bus this frame.
  virtual void Drive(const engine::DrivingInput& pedals) = 0;
  /// Presses and lets go of a button; false when it cannot be reached now.
  virtual bool Tap(engine::Button& button) = 0;
  /// Lets go of the joystick, the pedals and the steering.
  virtual void Release() = 0;
  /// Whether these hands can steer the bus under the chosen control scheme.
  virtual bool CanSteer() const { return true; }
};

}  // namespace runner
