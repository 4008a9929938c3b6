#pragma once
// Turns the keyboard, the mouse, touches and any game controller into what the game reads: the
// on-screen joystick, the touch axes, the pointers, the driving input, the focus and the
// buttons' own controls. Which key or button does what comes from the shared binding table
// (and the player's controls file); what each finger holds, from the shared pointer controls.

#include <SDL.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/InputBindings.h"
#include "platform/input/PointerControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusLossPause.h"
#include "render/UiLayout.h"
#include "render/UiRenderer.h"

namespace desktop {

/// What the player asked of the window itself.
struct WindowRequests {
  bool quit = false;
  bool toggleFullscreen = false;
  bool toggleWorldScale = false;  ///< the 3D world drawn at full or reduced resolution (F6)
};

class InputMapper {
 public:
  /// A stick tilted this far moves the focus once; it moves again after coming back inside
  /// kStickRest.
  static constexpr float kStickNav = 0.6f, kStickRest = 0.3f;

  explicit InputMapper(const render::UiLayout& layout) : layout_(layout) { CacheHeldInputs(); }

  /// Reads the player's controls file, when there is one; a bad file is reported on standard
  /// error and left as it is, and the default controls stay.
  void LoadControls(const std::filesystem::path& file);
  const engine::InputBindings& Bindings() const { return bindings_; }

  void HandleEvent(const SDL_Event& event, engine::Engine& engine, WindowRequests& requests);
  /// Feeds this frame's held keys, sticks and on-screen controls into the engine's input.
  void Update(engine::Engine& engine);
  render::ButtonLooks Looks() const { return {hovered_.Get(), nullptr, &pointers_}; }
  /// Whether the event is a key or controller button bound to going back (closing an advert).
  bool IsBack(const SDL_Event& event) const;
  /// A controller plugged in (opened) or pulled out.
  void HandleDevice(const SDL_ControllerDeviceEvent& device);
  /// The controllers' sticks and triggers now, the strongest of each over every controller.
  engine::DeviceFrame Sticks() const;

  // A pointer in window pixels: finger 0 is the mouse or the first finger down.
  void PointerDown(engine::Engine& engine, engine::Vec2 windowPoint, int finger = 0);
  void PointerMove(engine::Engine& engine, engine::Vec2 windowPoint, int finger = 0);
  void PointerUp(engine::Engine& engine, int finger = 0);

 private:
  struct ControllerCloser {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
  };
  using Controller = std::unique_ptr<SDL_GameController, ControllerCloser>;

  void HandleInput(engine::InputDevice device, std::string_view name, bool down, engine::Engine& engine,
                   WindowRequests& requests);
  void HandleFinger(const SDL_TouchFingerEvent& touch, engine::Engine& engine);
  void StickNavigation(engine::Engine& engine, engine::Vec2 stick);
  /// The SDL codes of the held actions' keys and buttons, looked up once per binding table.
  void CacheHeldInputs();
  bool ActionHeld(engine::InputAction action) const;
  float StickAxis(SDL_GameControllerAxis axis) const;

  const render::UiLayout& layout_;
  engine::InputBindings bindings_;
  engine::PointerControls pointers_;
  std::vector<Controller> controllers_;
  /// SDL's finger ids in the pointer slots they hold (0: none).
  std::array<SDL_FingerID, engine::PointerControls::kFingers> fingerIds_{};
  std::array<bool, engine::PointerControls::kFingers> fingerUsed_{};
  std::array<std::vector<SDL_Scancode>, engine::kInputActionCount> heldKeys_;
  std::array<std::vector<SDL_GameControllerButton>, engine::kInputActionCount> heldButtons_;
  engine::Handle<engine::Button> hovered_;
  engine::Vec2 mouse_;  ///< window pixels
  bool stickNavigated_ = false;
  engine::FocusLossPause focusLoss_;
};

}  // namespace desktop
