#pragma once
// Turns the keyboard, the mouse (or a touch) and any game controller into what the game reads:
// the on-screen joystick, the touch axes, the primary pointer, the driving input, and presses
// of the buttons under the pointer.

#include <SDL.h>

#include <array>
#include <memory>
#include <vector>

#include "desktop/DrivingControls.h"
#include "desktop/UiLayout.h"
#include "desktop/UiRenderer.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace desktop {

/// What the player asked of the window itself.
struct WindowRequests {
  bool quit = false;
  bool toggleFullscreen = false;
};

/// A stick reading with the dead zone taken out and the rest rescaled to 0..1.
float ApplyDeadZone(float value, float deadZone);

class InputMapper {
 public:
  static constexpr float kStickDeadZone = 0.2f;
  static constexpr float kMouseAxisPerPixel = 0.05f;

  explicit InputMapper(const UiLayout& layout) : layout_(layout) {}

  void HandleEvent(const SDL_Event& event, engine::Engine& engine, WindowRequests& requests);
  /// Feeds this frame's held keys, sticks and on-screen controls into the engine's input.
  void Update(engine::Engine& engine);
  ButtonLooks Looks() const { return {hovered_.Get(), pressed_.Get()}; }

  /// Presses the running button bound to the pause operation, when there is one.
  static bool PressPause(engine::Engine& engine);
  /// Switches the running driving camera to its next view, when there is one.
  static bool NextDrivingView(engine::Engine& engine);

  // The primary pointer, in window pixels (mouse or first finger).
  void PointerDown(engine::Engine& engine, engine::Vec2 windowPoint);
  void PointerMove(engine::Engine& engine, engine::Vec2 windowPoint);
  void PointerUp(engine::Engine& engine);

 private:
  struct ControllerCloser {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
  };
  using Controller = std::unique_ptr<SDL_GameController, ControllerCloser>;

  void HandleKey(const SDL_KeyboardEvent& key, engine::Engine& engine, WindowRequests& requests);
  void HandleDevice(const SDL_ControllerDeviceEvent& device);
  engine::Vec2 JoystickDrag() const;
  engine::DrivingInput OnScreenPedals(const engine::Engine& engine) const;
  float StickAxis(SDL_GameControllerAxis axis) const;

  const UiLayout& layout_;
  DrivingControls drivingControls_;
  std::vector<Controller> controllers_;
  engine::Handle<engine::Button> pressed_;
  engine::Handle<engine::Button> hovered_;
  bool pointerHeld_ = false;
  bool draggingJoystick_ = false;
  engine::Vec2 pointer_;         ///< window pixels
  engine::Vec2 joystickCentre_;  ///< reference pixels
  float joystickRadius_ = 1;     ///< reference pixels
  engine::Vec2 dragDelta_;       ///< window pixels moved this frame by a free drag
};

}  // namespace desktop
