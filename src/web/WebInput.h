#pragma once
// The browser's devices as the game reads them, fed from html5.h's events into the same layer
// the desktop feeds: the binding table for keys and gamepad buttons, the per-finger pointer
// controls for touches and the mouse (one finger holds the pedal while another turns the
// wheel), and the device's tilt under the tilt scheme where the browser grants the sensor
// (else the mouse across the screen). While an advert covers the game it takes every press going
// down (going back closes it); releases still reach the game, so nothing stays held.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/InputBindings.h"
#include "platform/input/PointerControls.h"
#include "platform/ui/FocusLossPause.h"
#include "render/AdOverlay.h"
#include "render/UiLayout.h"
#include "render/UiRenderer.h"

namespace web {

class WebInput {
 public:
  /// The binding table's name of a DOM key code ("KeyW" -> "W", "ArrowUp" -> "Up"); empty if none.
  static std::string KeyName(std::string_view code);
  static constexpr float kTiltFullLockDegrees = 30;
  /// The page's item holding the player's controls (outside the progress store's keys).
  static constexpr std::string_view kControlsKey = "bus-game-controls";
  /// The mouse is finger 0; touches take free fingers as they land.
  static constexpr int kMouse = 0;

  WebInput(const render::UiLayout& layout, render::AdOverlay& adverts) : layout_(layout), adverts_(adverts) {}

  void PointerDown(engine::Engine& engine, int finger, engine::Vec2 windowPoint);
  void PointerMove(engine::Engine& engine, int finger, engine::Vec2 windowPoint);
  void PointerUp(engine::Engine& engine, int finger, engine::Vec2 windowPoint);
  /// The finger a browser touch id holds, taking a free one when it lands; -1 when all are held.
  int FingerOf(long touchId, bool landing);
  void ReleaseTouch(long touchId);

  /// The player's own keys and buttons, in the desktop's controls.json format; on a fault the
  /// defaults stay and the browser's console says what is wrong.
  void LoadControls(std::string_view json);
  /// A key by the DOM's KeyboardEvent.code ("KeyW", "ArrowUp", "Escape", ...).
  void Key(std::string_view code, bool down, engine::Engine& engine);
  /// The device's tilt: degrees of roll across the held landscape screen.
  void Tilt(float degrees);
  /// Pauses a drive as the desktop does when its window loses focus (the tab was hidden).
  void PauseForHiddenPage(engine::Engine& engine);
  /// The page is covered (a phone held upright) or uncovered: covered pauses as a hidden tab
  /// does; uncovered resumes the pause the cover made, if the player has not left it since.
  void CoverPage(engine::Engine& engine, bool covered);

  /// Feeds this frame's keys, gamepads and held on-screen controls into the engine.
  void Update(engine::Engine& engine);
  /// Samples the gamepads: their sticks and triggers into Sticks(), and to `changed` each button
  /// that went down or up since the last sample, by the binding table's names.
  void PollPads(const std::function<void(std::string_view name, bool down)>& changed);
  const engine::DeviceFrame& Sticks() const { return sticks_; }
  const engine::InputBindings& Bindings() const { return bindings_; }
  render::ButtonLooks Looks() const { return {hovered_.Get(), nullptr, &pointers_}; }

 private:
  void Perform(engine::InputDevice device, std::string_view name, bool down, engine::Engine& engine);
  /// A press going down while an advert covers the game: going back closes it; true when taken.
  bool AdvertTakes(engine::InputDevice device, std::string_view name, engine::Engine& engine);
  bool ActionHeld(engine::InputAction action) const;
  void ReadPads(engine::Engine& engine);

  const render::UiLayout& layout_;
  render::AdOverlay& adverts_;
  engine::InputBindings bindings_;
  engine::PointerControls pointers_;
  std::array<long, engine::PointerControls::kFingers> touchIds_{};
  std::array<bool, engine::PointerControls::kFingers> touchUsed_{};
  std::vector<std::string> heldKeys_;     ///< in the binding table's names
  std::vector<std::string> heldButtons_;  ///< gamepad buttons, in the binding table's names
  engine::FocusLossPause focusLoss_;
  engine::Handle<engine::Button> hovered_;
  engine::Vec2 mouse_;  ///< window pixels
  float tiltDegrees_ = 0;
  bool hasTilt_ = false;
  bool coverPaused_ = false;    ///< the cover pressed pause and nothing has resumed since
  engine::DeviceFrame sticks_;  ///< the gamepads' sticks and triggers, read each frame
};

}  // namespace web
