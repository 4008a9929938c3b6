#pragma once
// The browser's devices as the game reads them, fed from html5.h's events: every touch is its
// own pointer (one finger holds the pedal while another turns the wheel), the mouse is one
// more, the keyboard and a standard-mapped gamepad drive as on the desktop, and the device's
// tilt steers under the tilt scheme when the browser grants the sensor (else the mouse does).

#include <array>
#include <string>
#include <vector>

#include "desktop/DrivingControls.h"
#include "desktop/UiLayout.h"
#include "desktop/UiRenderer.h"
#include "platform/core/Engine.h"

namespace web {

class WebInput {
 public:
  static constexpr int kPointers = 11;  ///< ten fingers and the mouse
  static constexpr int kMouse = kPointers - 1;
  static constexpr float kStickDeadZone = 0.2f;
  static constexpr float kAxisPerPixel = 0.05f;  ///< look axis per window pixel dragged
  static constexpr float kTiltFullLockDegrees = 30;

  explicit WebInput(const desktop::UiLayout& layout) : layout_(layout) {}

  /// A pointer by slot: 0..9 the fingers in the order they landed, kMouse the mouse.
  void PointerDown(engine::Engine& engine, int slot, engine::Vec2 windowPoint);
  void PointerMove(engine::Engine& engine, int slot, engine::Vec2 windowPoint);
  void PointerUp(engine::Engine& engine, int slot);
  /// The slot a browser touch id holds, taking a free one when it first lands; -1 when all are held.
  int FingerSlot(long touchId, bool landing);
  void ReleaseFinger(long touchId);

  void Key(const std::string& code, bool down, engine::Engine& engine);
  /// The device's tilt: degrees of roll across the held landscape screen.
  void Tilt(float degrees) {
    tiltDegrees_ = degrees;
    hasTilt_ = true;
  }
  /// Presses the running pause button, as the desktop does when its window loses focus.
  static void PressPause(engine::Engine& engine);

  /// Feeds this frame's keys, gamepad and held on-screen controls into the engine.
  void Update(engine::Engine& engine);
  desktop::ButtonLooks Looks() const;

 private:
  enum class Held { Nothing, Button, Driving, Stick, Drag };
  struct Pointer {
    bool down = false;
    Held held = Held::Nothing;
    engine::Handle<engine::Button> button;
    engine::Vec2 at;  ///< window pixels
  };
  bool KeyHeld(std::initializer_list<const char*> codes) const;
  engine::Vec2 StickDrag() const;
  engine::DrivingInput Pedals() const;

  const desktop::UiLayout& layout_;
  std::array<Pointer, kPointers> pointers_{};
  std::array<long, kPointers - 1> touchIds_{};
  std::array<bool, kPointers - 1> touchUsed_{};
  desktop::DrivingControls drivingControls_;
  engine::Vec2 stickCentre_;  ///< reference pixels
  float stickRadius_ = 1;     ///< reference pixels
  engine::Vec2 dragDelta_;    ///< window pixels
  std::vector<std::string> heldKeys_;
  engine::Handle<engine::Button> hovered_;
  float tiltDegrees_ = 0;
  bool hasTilt_ = false;
};

}  // namespace web
