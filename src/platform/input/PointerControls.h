#pragma once
// What each finger (or the mouse, finger 0) holds on the screen: a button (pressed on the way
// down, clicked when let go over it), the steering wheel or the driving joystick, the walking
// joystick, or nothing (a free drag turns the view). Every finger is its own pointer, so one can
// hold the throttle while another steers, and a finger let go releases only what it held.
// Front ends feed it in reference pixels (1280x720, origin top-left); the headless runner feeds
// the script's pointers. It feeds the engine's pointers and the game reads it as driving input.
// A finger held down as a panel or end screen opens presses nothing there: a button clicks only
// when let go on the screen it was pressed on.

#include <array>
#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/core/Input.h"
#include "platform/core/MathTypes.h"
#include "platform/input/DrivingControls.h"
#include "platform/ui/Button.h"

namespace engine {

class Engine;

class PointerControls {
 public:
  static constexpr int kFingers = Input::kPointers;

  void Down(Engine& engine, int finger, Vec2 referencePoint);
  void Move(Engine& engine, int finger, Vec2 referencePoint);
  void Up(Engine& engine, int finger);

  /// What the held pedals, steering buttons, wheel and driving joystick ask of the vehicle.
  DrivingInput Driving() const;
  /// Whether some finger holds a driving control (a pedal, steering, the wheel, the joystick).
  bool HoldsDrivingControl() const;
  /// The walking joystick's deflection (-1..1 each, up positive); zero when no finger holds it.
  Vec2 WalkStick() const;
  /// Reference pixels free drags moved since the last call.
  Vec2 TakeDrag();
  /// Whether a finger holds this button down (its pressed look).
  bool Pressing(const Button* button) const;
  bool Held(int finger) const { return Valid(finger) && fingers_[finger].down; }

 private:
  struct Finger {
    bool down = false;
    bool walkStick = false;
    Vec2 at;  ///< reference pixels
    Handle<Button> pressed;
    uint64_t screen = 0;  ///< FocusNavigator::ScreenMark as the button was pressed
    DrivingControls drivingControl;
  };
  static bool Valid(int finger) { return finger >= 0 && finger < kFingers; }

  std::array<Finger, kFingers> fingers_;
  Vec2 stickCentre_;
  float stickRadius_ = 1;
  Vec2 drag_;
};

}  // namespace engine
