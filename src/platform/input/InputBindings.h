#pragma once
// Which key and which controller button does what: one table for every front end. Front ends
// name their inputs in this table's words (keys as "W", "Up", "Return", "Space", "Escape",
// "F11"; controller buttons as "a", "b", "x", "y", "start", "back", "leftshoulder",
// "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"), so a browser and a desktop share it.
// A controls file may rebind any action: for each action it names, its list replaces the
// defaults of that device. Sticks, triggers, the mouse and touches are not rebound.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

enum class InputAction {
  NavUp,
  NavDown,
  NavLeft,
  NavRight,
  Press,
  Back,
  Pause,
  Horn,
  Radio,
  Camera,
  Throttle,
  Reverse,
  SteerLeft,
  SteerRight,
  Brake,
  Fullscreen,
};
inline constexpr size_t kInputActionCount = static_cast<size_t>(InputAction::Fullscreen) + 1;

enum class InputDevice { Keyboard, Controller };

struct InputActionInfo {
  InputAction action;
  std::string_view name;  ///< as the controls file spells it
  std::string_view what;  ///< for the player
  /// Held for as long as the input is down (driving, the horn); the others act once per press.
  bool held;
};

/// Every action, in the table's order.
const std::array<InputActionInfo, kInputActionCount>& InputActions();

class InputBindings {
 public:
  /// The game's own keys and buttons.
  InputBindings();

  /// Where the player's controls file lives: $XDG_CONFIG_HOME/bus-game/controls.json, else
  /// ~/.config/bus-game/controls.json; empty when neither gives an absolute directory.
  static std::filesystem::path DefaultFile(const char* xdgConfigHome, const char* home);

  /// Rebinds from the text of a controls file; on any fault nothing changes and the returned
  /// text says what is wrong.
  std::optional<std::string> Apply(std::string_view json);

  const std::vector<std::string>& Inputs(InputAction action, InputDevice device) const;
  /// Whether `input` (a key or button name, any case) triggers `action` on `device`.
  bool Triggers(InputAction action, InputDevice device, std::string_view input) const;
  /// Whether `input` is bound to driving on `device` (throttle, reverse, steering or brake).
  bool Drives(InputDevice device, std::string_view input) const;

 private:
  using Lists = std::array<std::vector<std::string>, kInputActionCount>;
  Lists keys_;
  Lists buttons_;
};

/// What a press (or, for held actions, a release) of an action does to the running screen:
/// focus moves, presses, going back, pause, horn, radio, camera. The driving actions are read
/// as held state by the front end; these return false. True when the screen answered.
bool PerformAction(Engine& engine, InputAction action, bool down);

/// Whether the action moves the focus or presses the focused button.
bool IsFocusAction(InputAction action);

/// A key or controller button going down or up: every action it is bound to, except that while
/// the bus is driven (DrivingControlsUp) an input that also drives (Space, W, S, the arrows, the
/// D-pad) neither moves the focus nor presses the focused button. The front ends feed every key
/// and button through here.
void PerformInput(Engine& engine, const InputBindings& bindings, InputDevice device, std::string_view input, bool down);

}  // namespace engine
