#include "platform/input/InputBindings.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/input/OnScreenControl.h"
#include "platform/ui/FocusNavigator.h"

namespace engine {

namespace {

using Json = nlohmann::json;

struct DefaultBinding {
  InputAction action;
  std::vector<std::string> keys;
  std::vector<std::string> buttons;
};

const std::vector<DefaultBinding>& Defaults() {
  // The arrows and W A S D drive and, on a menu, move the focus; Space brakes and presses.
  static const std::vector<DefaultBinding> kDefaults = {
      {InputAction::NavUp, {"Up", "W"}, {"dpup"}},
      {InputAction::NavDown, {"Down", "S"}, {"dpdown"}},
      {InputAction::NavLeft, {"Left", "A"}, {"dpleft"}},
      {InputAction::NavRight, {"Right", "D"}, {"dpright"}},
      {InputAction::Press, {"Return", "Space"}, {"a"}},
      {InputAction::Back, {"Escape"}, {"b"}},
      {InputAction::Pause, {"P"}, {"start"}},
      {InputAction::Horn, {"H"}, {"y"}},
      {InputAction::Radio, {"R"}, {"leftshoulder"}},
      {InputAction::Camera, {"C"}, {"rightshoulder"}},
      {InputAction::Throttle, {"W", "Up"}, {}},
      {InputAction::Reverse, {"S", "Down"}, {}},
      {InputAction::SteerLeft, {"A", "Left"}, {"dpleft"}},
      {InputAction::SteerRight, {"D", "Right"}, {"dpright"}},
      {InputAction::Brake, {"Space"}, {"x"}},
      {InputAction::Fullscreen, {"F11"}, {}},
  };
  return kDefaults;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

const InputActionInfo* ActionNamed(std::string_view name) {
  for (const InputActionInfo& info : InputActions())
    if (info.name == name) return &info;
  return nullptr;
}

/// A place in the file as its messages quote it: "device" or "device.action". Built by appending,
/// not by putting a quote in front of a temporary, which g++ 12 takes for an overlapping copy.
std::string Quoted(std::string_view device, std::string_view action = {}) {
  std::string text(1, '"');
  text.append(device);
  if (!action.empty()) text.append(1, '.').append(action);
  text.push_back('"');
  return text;
}

/// Reads one device's section into `lists`; an error text on a fault.
std::optional<std::string> ReadSection(const Json& section, std::string_view device,
                                       std::array<std::vector<std::string>, kInputActionCount>& lists) {
  if (!section.is_object()) return Quoted(device) + " must be an object of action: [inputs]";
  for (const auto& [name, inputs] : section.items()) {
    const InputActionInfo* info = ActionNamed(name);
    if (!info) return Quoted(device) + " names no action \"" + name + "\"";
    if (!inputs.is_array()) return Quoted(device, name) + " must be a list of names";
    std::vector<std::string> names;
    for (const Json& input : inputs) {
      if (!input.is_string() || input.get<std::string>().empty() || input.get<std::string>().size() > 32)
        return Quoted(device, name) + " holds something that is not a key or button name";
      names.push_back(input.get<std::string>());
    }
    lists[static_cast<size_t>(info->action)] = std::move(names);
  }
  return std::nullopt;
}

}  // namespace

const std::array<InputActionInfo, kInputActionCount>& InputActions() {
  static constexpr std::array<InputActionInfo, kInputActionCount> kActions = {{
      {InputAction::NavUp, "up", "focus up", false},
      {InputAction::NavDown, "down", "focus down", false},
      {InputAction::NavLeft, "left", "focus left", false},
      {InputAction::NavRight, "right", "focus right", false},
      {InputAction::Press, "press", "press the focused button", false},
      {InputAction::Back, "back", "back, close, not now; pause and resume in a level", false},
      {InputAction::Pause, "pause", "pause and resume", false},
      {InputAction::Horn, "horn", "horn (held)", true},
      {InputAction::Radio, "radio", "radio on and off", false},
      {InputAction::Camera, "camera", "next camera view", false},
      {InputAction::Throttle, "throttle", "drive forwards; walk forwards", true},
      {InputAction::Reverse, "reverse", "reverse; walk backwards", true},
      {InputAction::SteerLeft, "steer_left", "steer left; walk left", true},
      {InputAction::SteerRight, "steer_right", "steer right; walk right", true},
      {InputAction::Brake, "brake", "brake", true},
      {InputAction::Fullscreen, "fullscreen", "fullscreen on and off", false},
  }};
  return kActions;
}

std::filesystem::path InputBindings::DefaultFile(const char* xdgConfigHome, const char* home) {
  // Relative values are ignored, as the base directory rules for desktops ask.
  auto usable = [](const char* directory) {
    return directory && *directory && std::filesystem::path(directory).is_absolute();
  };
  std::filesystem::path base;
  if (usable(xdgConfigHome))
    base = xdgConfigHome;
  else if (usable(home))
    base = std::filesystem::path(home) / ".config";
  else
    return {};
  return base / "bus-game" / "controls.json";
}

InputBindings::InputBindings() {
  for (const DefaultBinding& binding : Defaults()) {
    keys_[static_cast<size_t>(binding.action)] = binding.keys;
    buttons_[static_cast<size_t>(binding.action)] = binding.buttons;
  }
}

std::optional<std::string> InputBindings::Apply(std::string_view json) {
  Json root = Json::parse(json, nullptr, false);
  if (root.is_discarded()) return "not valid JSON";
  if (!root.is_object()) return "must be an object with \"keyboard\" and \"controller\"";
  Lists keys = keys_, buttons = buttons_;
  for (const auto& [device, section] : root.items()) {
    std::optional<std::string> error;
    if (device == "keyboard")
      error = ReadSection(section, device, keys);
    else if (device == "controller")
      error = ReadSection(section, device, buttons);
    else
      error = "unknown section \"" + device + "\" (keyboard, controller)";
    if (error) return error;
  }
  keys_ = std::move(keys);
  buttons_ = std::move(buttons);
  return std::nullopt;
}

const std::vector<std::string>& InputBindings::Inputs(InputAction action, InputDevice device) const {
  return (device == InputDevice::Keyboard ? keys_ : buttons_)[static_cast<size_t>(action)];
}

bool InputBindings::Triggers(InputAction action, InputDevice device, std::string_view input) const {
  for (const std::string& name : Inputs(action, device))
    if (SameName(name, input)) return true;
  return false;
}

bool InputBindings::Drives(InputDevice device, std::string_view input) const {
  for (InputAction action : {InputAction::Throttle, InputAction::Reverse, InputAction::SteerLeft,
                             InputAction::SteerRight, InputAction::Brake})
    if (Triggers(action, device, input)) return true;
  return false;
}

bool IsFocusAction(InputAction action) {
  switch (action) {
    case InputAction::NavUp:
    case InputAction::NavDown:
    case InputAction::NavLeft:
    case InputAction::NavRight:
    case InputAction::Press:
      return true;
    default:
      return false;
  }
}

void PerformInput(Engine& engine, const InputBindings& bindings, InputDevice device, std::string_view input,
                  bool down) {
  // Looked at only for an input that drives, and only as it goes down: focus actions act on a
  // press alone.
  const bool onlyDrives = down && bindings.Drives(device, input) && DrivingControlsUp(engine);
  for (const InputActionInfo& info : InputActions()) {
    if (!bindings.Triggers(info.action, device, input)) continue;
    if (onlyDrives && IsFocusAction(info.action)) continue;
    PerformAction(engine, info.action, down);
  }
}

bool PerformAction(Engine& engine, InputAction action, bool down) {
  FocusNavigator& focus = engine.Focus();
  if (action == InputAction::Horn) return focus.HoldAction(ButtonAction::kHorn, down);
  if (!down) return false;
  switch (action) {
    case InputAction::NavUp:
      return focus.Move(NavDirection::Up);
    case InputAction::NavDown:
      return focus.Move(NavDirection::Down);
    case InputAction::NavLeft:
      return focus.Move(NavDirection::Left);
    case InputAction::NavRight:
      return focus.Move(NavDirection::Right);
    case InputAction::Press:
      return focus.Press();
    case InputAction::Back:
      return focus.Back();
    case InputAction::Pause:
      return focus.TogglePause();
    case InputAction::Radio:
      return focus.PressAction(ButtonAction::kRadio);
    case InputAction::Camera:
      return focus.PressAction(ButtonAction::kCamera);
    default:
      return false;
  }
}

}  // namespace engine
