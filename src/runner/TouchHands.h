#pragma once
// The built-in player's hands as fingers on the screen: it holds the on-screen joystick while on
// foot, the Go and Brake pedals and the chosen scheme's steering (the steering buttons, the wheel,
// the driving joystick) while driving, and taps buttons at their middle. Every finger goes down,
// moves and lifts through the same pointer path a script's `pointer` commands take, so nothing
// but touch reaches the game. A button another control covers cannot be tapped.
//
// The pedals and the steering buttons are either held or not; a part-way press is held for that
// share of the frames (the fraction carried over from frame to frame), as a driver feathers them.

#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/input/OnScreenControl.h"
#include "runner/PlayerHands.h"

namespace runner {

enum class FingerAction { Down, Move, Up };
/// Where a finger goes, in reference pixels (1280x720, origin top-left); `Up` ignores the point.
using FingerSink = std::function<void(FingerAction action, int finger, engine::Vec2 referencePoint)>;

class TouchHands : public PlayerHands {
 public:
  /// The fingers it uses; a script's own fingers may use the others.
  static constexpr int kWalkFinger = 6, kPedalFinger = 7, kSteerFinger = 8, kTapFinger = 9;
  /// The wheel is held this far out from its centre (a share of its radius).
  static constexpr float kWheelGrip = 0.8f;
  /// The most the hand turns the wheel between two pointer moves, degrees (the wheel follows
  /// turn by turn, so no single move may go half way round).
  static constexpr float kWheelStepDegrees = 45;

  TouchHands(engine::Engine& engine, FingerSink sink) : engine_(engine), sink_(std::move(sink)) {}

  void BeginFrame() override;
  void Walk(engine::Vec2 deflection) override;
  void Drive(const engine::DrivingInput& pedals) override;
  bool Tap(engine::Button& button) override;
  void Release() override;
  bool CanSteer() const override;

 private:
  struct Finger {
    bool down = false;
    std::optional<engine::ControlRole> control;  ///< what it holds; none for a tapped button
    engine::Vec2 at;                             ///< reference pixels
  };

  /// Puts the finger on `control` (down at `grip`, lifting it from another control first) and
  /// moves it to `to`; false when the control is not on the screen.
  bool Hold(int finger, engine::ControlRole control, engine::Vec2 to);
  bool Hold(int finger, engine::ControlRole control) { return Hold(finger, control, Middle(control)); }
  void Lift(int finger);
  void Move(int finger, engine::Vec2 to);
  /// Holds `control` in this frame's share of `amount` (0..1) of the frames; lifts otherwise.
  void Feather(int finger, engine::ControlRole control, float amount, float& carried);
  void TurnWheel(float steer);
  engine::Vec2 Middle(engine::ControlRole control) const;

  engine::Engine& engine_;
  FingerSink sink_;
  std::array<Finger, 10> fingers_{};
  float pedalCarried_ = 0;
  float steerCarried_ = 0;
  float wheelDegrees_ = 0;  ///< where the hand holds the wheel, clockwise from the top
};

}  // namespace runner
