#include "web/WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "platform/ui/FocusNavigator.h"

namespace web {

namespace {

using engine::InputAction;
using engine::InputDevice;
using engine::Vec2;

float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

/// The binding table's names of the standard gamepad mapping's buttons, by index.
constexpr std::array<const char*, 16> kPadButtons = {
    "a",    "b",     "x",         "y",          "leftshoulder", "rightshoulder", "",       "",
    "back", "start", "leftstick", "rightstick", "dpup",         "dpdown",        "dpleft", "dpright"};

}  // namespace

std::string WebInput::KeyName(std::string_view code) {
  if (code.starts_with("Key") && code.size() == 4) return std::string(code.substr(3));
  if (code.starts_with("Digit") && code.size() == 6) return std::string(code.substr(5));
  if (code.starts_with("Arrow")) return std::string(code.substr(5));
  if (code == "Enter" || code == "NumpadEnter") return "Return";
  if (code == "Space" || code == "Escape" || code == "Tab" || code == "Backspace") return std::string(code);
  if (code.size() >= 2 && code[0] == 'F' && std::isdigit(static_cast<unsigned char>(code[1]))) return std::string(code);
  return {};
}

int WebInput::FingerOf(long touchId, bool landing) {
  for (int i = 0; i < engine::PointerControls::kFingers; ++i)
    if (touchUsed_[i] && touchIds_[i] == touchId) return i;
  if (!landing) return -1;
  for (int i = 0; i < engine::PointerControls::kFingers; ++i)
    if (!touchUsed_[i]) {
      touchUsed_[i] = true;
      touchIds_[i] = touchId;
      return i;
    }
  return -1;
}

void WebInput::ReleaseTouch(long touchId) {
  int finger = FingerOf(touchId, false);
  if (finger >= 0) touchUsed_[finger] = false;
}

void WebInput::PointerDown(engine::Engine& engine, int finger, Vec2 windowPoint) {
  if (finger < 0 || adverts_.Covering(engine)) return;
  pointers_.Down(engine, finger, layout_.ToReference(windowPoint));
}

void WebInput::PointerMove(engine::Engine& engine, int finger, Vec2 windowPoint) {
  if (finger < 0 || adverts_.Covering(engine)) return;
  pointers_.Move(engine, finger, layout_.ToReference(windowPoint));
  if (finger == kMouse) {
    mouse_ = windowPoint;
    hovered_ = render::UiLayout::PressableAt(engine, layout_.ToReference(windowPoint));
  }
}

void WebInput::PointerUp(engine::Engine& engine, int finger, Vec2 windowPoint) {
  adverts_.PointerUp(engine, layout_.ToReference(windowPoint));
  if (finger >= 0) pointers_.Up(engine, finger);
}

void WebInput::LoadControls(std::string_view json) {
  if (std::optional<std::string> error = bindings_.Apply(json))
    emscripten_log(EM_LOG_WARN, "bus-game: the controls in localStorage (%s) %s; using the default controls",
                   std::string(kControlsKey).c_str(), error->c_str());
}

void WebInput::Tilt(float degrees) {
  tiltDegrees_ = degrees;
  hasTilt_ = true;
}

void WebInput::Perform(InputDevice device, std::string_view name, bool down, engine::Engine& engine) {
  engine::PerformInput(engine, bindings_, device, name, down);
}

bool WebInput::AdvertTakes(InputDevice device, std::string_view name, engine::Engine& engine) {
  if (!adverts_.Covering(engine)) return false;
  if (bindings_.Triggers(InputAction::Back, device, name)) adverts_.Back(engine);
  return true;
}

void WebInput::Key(std::string_view code, bool down, engine::Engine& engine) {
  std::string name = KeyName(code);
  if (name.empty() || (down && AdvertTakes(InputDevice::Keyboard, name, engine))) return;
  auto held = std::find(heldKeys_.begin(), heldKeys_.end(), name);
  if (down == (held != heldKeys_.end())) return;  // a key's repeat, or an unknown release
  if (down)
    heldKeys_.push_back(name);
  else
    heldKeys_.erase(held);
  Perform(InputDevice::Keyboard, name, down, engine);
}

void WebInput::PauseForHiddenPage(engine::Engine& engine) { focusLoss_.Lost(engine); }

void WebInput::CoverPage(engine::Engine& engine, bool covered) {
  if (covered) {
    coverPaused_ = focusLoss_.Lost(engine) || coverPaused_;
    return;
  }
  // Still on the pause panel (its back button resumes) and not on another screen since.
  engine::FocusNavigator& focus = engine.Focus();
  if (std::exchange(coverPaused_, false) && !focus.Control(engine::ButtonAction::kPause) &&
      focus.Control(engine::ButtonAction::kBack))
    focus.PressAction(engine::ButtonAction::kBack);
}

bool WebInput::ActionHeld(InputAction action) const {
  for (const std::string& key : heldKeys_)
    if (bindings_.Triggers(action, InputDevice::Keyboard, key)) return true;
  for (const std::string& button : heldButtons_)
    if (bindings_.Triggers(action, InputDevice::Controller, button)) return true;
  return false;
}

void WebInput::ReadPads(engine::Engine& engine) {
  PollPads([&](std::string_view name, bool down) {
    if (!down || !AdvertTakes(InputDevice::Controller, name, engine))
      Perform(InputDevice::Controller, name, down, engine);
  });
}

void WebInput::PollPads(const std::function<void(std::string_view name, bool down)>& changed) {
  sticks_ = {};
  std::vector<std::string> down;
  if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
    for (int i = 0, count = emscripten_get_num_gamepads(); i < count; ++i) {
      EmscriptenGamepadEvent pad;
      if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
      auto axis = [&](int n) { return n < pad.numAxes ? engine::ApplyDeadZone(static_cast<float>(pad.axis[n])) : 0; };
      auto analog = [&](int n) { return n < pad.numButtons ? static_cast<float>(pad.analogButton[n]) : 0.0f; };
      sticks_.leftStick.x = Stronger(sticks_.leftStick.x, axis(0));
      sticks_.leftStick.y = Stronger(sticks_.leftStick.y, -axis(1));
      sticks_.rightStick.x = Stronger(sticks_.rightStick.x, axis(2));
      sticks_.rightStick.y = Stronger(sticks_.rightStick.y, -axis(3));
      sticks_.triggers = Stronger(sticks_.triggers, analog(7) - analog(6));
      for (int b = 0; b < std::min<int>(pad.numButtons, kPadButtons.size()); ++b)
        if (pad.digitalButton[b] && *kPadButtons[b]) down.emplace_back(kPadButtons[b]);
    }
  }
  // Gamepads are polled: a button's press and release are the changes since the last frame.
  for (const std::string& name : down)
    if (std::find(heldButtons_.begin(), heldButtons_.end(), name) == heldButtons_.end()) changed(name, true);
  for (const std::string& name : heldButtons_)
    if (std::find(down.begin(), down.end(), name) == down.end()) changed(name, false);
  heldButtons_ = std::move(down);
}

void WebInput::Update(engine::Engine& engine) {
  focusLoss_.Follow(engine);
  ReadPads(engine);
  auto held = [&](InputAction action) { return ActionHeld(action) ? 1.0f : 0.0f; };
  engine::DeviceFrame devices = sticks_;
  devices.steerKeys = held(InputAction::SteerRight) - held(InputAction::SteerLeft);
  devices.pedalKeys = held(InputAction::Throttle) - held(InputAction::Reverse);
  devices.brake = held(InputAction::Brake);
  if (engine.GetInput().Scheme() == engine::ControlScheme::Tilt)
    devices.tilt =
        hasTilt_ ? tiltDegrees_ / kTiltFullLockDegrees : engine::TiltFromPointer(mouse_.x, layout_.WindowWidth());
  engine::FeedDevices(engine, devices, pointers_);
}

}  // namespace web
