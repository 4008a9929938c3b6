#include "desktop/InputMapper.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/ads/AdsService.h"
#include "platform/input/OnScreenControl.h"
#include "platform/os/BoundedFile.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/WidgetSearch.h"

namespace desktop {

namespace {

using engine::InputAction;
using engine::InputDevice;
using engine::Vec2;

/// A controls file larger than this is not a controls file.
constexpr size_t kMaxControlsBytes = 64 * 1024;

const char* ButtonName(Uint8 button) {
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  return name ? name : "";
}

}  // namespace

void InputMapper::LoadControls(const std::filesystem::path& file) {
  std::error_code missing;
  if (file.empty() || !std::filesystem::exists(file, missing)) return;
  std::string text;
  std::optional<std::string> error = engine::ReadBoundedFile(file, kMaxControlsBytes, text);
  if (!error) error = bindings_.Apply(text);
  if (error)
    std::cerr << "bus-game: controls file " << file.string() << ": " << *error << "; using the default controls\n";
  CacheHeldInputs();
}

void InputMapper::HandleEvent(const SDL_Event& event, engine::Engine& engine, WindowRequests& requests) {
  switch (event.type) {
    case SDL_QUIT:
      requests.quit = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // The world's resolution is the desktop's own setting, not an action of the game.
      if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_F6)
        requests.toggleWorldScale = true;
      if (!event.key.repeat)
        HandleInput(InputDevice::Keyboard, SDL_GetScancodeName(event.key.keysym.scancode), event.type == SDL_KEYDOWN,
                    engine, requests);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandleInput(InputDevice::Controller, ButtonName(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN,
                  engine, requests);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
        PointerDown(engine, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) PointerUp(engine);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        PointerMove(engine, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event.tfinger, engine);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      HandleDevice(event.cdevice);
      break;
    case SDL_WINDOWEVENT:
      // Leaving the window mid-drive pauses, as a phone does when the player switches away.
      // The player may not come back: what was won is put on the disk now.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLoss_.Lost(engine);
      break;
    default:
      break;
  }
}

void InputMapper::HandleInput(InputDevice device, std::string_view name, bool down, engine::Engine& engine,
                              WindowRequests& requests) {
  if (down && bindings_.Triggers(InputAction::Fullscreen, device, name)) requests.toggleFullscreen = true;
  engine::PerformInput(engine, bindings_, device, name, down);
}

bool InputMapper::IsBack(const SDL_Event& event) const {
  if (event.type == SDL_KEYDOWN)
    return bindings_.Triggers(InputAction::Back, InputDevice::Keyboard, SDL_GetScancodeName(event.key.keysym.scancode));
  if (event.type == SDL_CONTROLLERBUTTONDOWN)
    return bindings_.Triggers(InputAction::Back, InputDevice::Controller, ButtonName(event.cbutton.button));
  return false;
}

void InputMapper::HandleDevice(const SDL_ControllerDeviceEvent& device) {
  if (device.type == SDL_CONTROLLERDEVICEADDED) {
    if (SDL_GameController* opened = SDL_GameControllerOpen(device.which)) controllers_.emplace_back(opened);
    return;
  }
  std::erase_if(controllers_, [&](const Controller& controller) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get())) == device.which;
  });
}

void InputMapper::HandleFinger(const SDL_TouchFingerEvent& touch, engine::Engine& engine) {
  // Each finger keeps the slot it went down in; a finger beyond the last slot is not followed.
  int finger = -1;
  for (size_t i = 0; i < fingerUsed_.size(); ++i)
    if (fingerUsed_[i] && fingerIds_[i] == touch.fingerId) finger = static_cast<int>(i);
  if (touch.type == SDL_FINGERDOWN && finger < 0) {
    auto free = std::find(fingerUsed_.begin(), fingerUsed_.end(), false);
    if (free == fingerUsed_.end()) return;
    finger = static_cast<int>(free - fingerUsed_.begin());
    fingerUsed_[static_cast<size_t>(finger)] = true;
    fingerIds_[static_cast<size_t>(finger)] = touch.fingerId;
  }
  if (finger < 0) return;
  Vec2 at{touch.x * static_cast<float>(layout_.WindowWidth()), touch.y * static_cast<float>(layout_.WindowHeight())};
  if (touch.type == SDL_FINGERDOWN) PointerDown(engine, at, finger);
  if (touch.type == SDL_FINGERMOTION) PointerMove(engine, at, finger);
  if (touch.type == SDL_FINGERUP) {
    PointerMove(engine, at, finger);
    PointerUp(engine, finger);
    fingerUsed_[static_cast<size_t>(finger)] = false;
  }
}

void InputMapper::PointerDown(engine::Engine& engine, Vec2 windowPoint, int finger) {
  if (finger == 0) mouse_ = windowPoint;
  pointers_.Down(engine, finger, layout_.ToReference(windowPoint));
}

void InputMapper::PointerMove(engine::Engine& engine, Vec2 windowPoint, int finger) {
  Vec2 reference = layout_.ToReference(windowPoint);
  pointers_.Move(engine, finger, reference);
  if (finger != 0) return;
  mouse_ = windowPoint;
  hovered_ = engine::PressableAt(engine, reference);
}

void InputMapper::PointerUp(engine::Engine& engine, int finger) { pointers_.Up(engine, finger); }

float InputMapper::StickAxis(SDL_GameControllerAxis axis) const {
  float strongest = 0;
  for (const Controller& controller : controllers_) {
    float value = engine::ApplyDeadZone(SDL_GameControllerGetAxis(controller.get(), axis) / 32767.0f);
    if (std::fabs(value) > std::fabs(strongest)) strongest = value;
  }
  return strongest;
}

engine::DeviceFrame InputMapper::Sticks() const {
  engine::DeviceFrame devices;
  devices.leftStick = {StickAxis(SDL_CONTROLLER_AXIS_LEFTX), -StickAxis(SDL_CONTROLLER_AXIS_LEFTY)};
  devices.rightStick = {StickAxis(SDL_CONTROLLER_AXIS_RIGHTX), -StickAxis(SDL_CONTROLLER_AXIS_RIGHTY)};
  devices.triggers = StickAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - StickAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  return devices;
}

void InputMapper::CacheHeldInputs() {
  for (const engine::InputActionInfo& info : engine::InputActions()) {
    auto& keys = heldKeys_[static_cast<size_t>(info.action)];
    auto& buttons = heldButtons_[static_cast<size_t>(info.action)];
    keys.clear();
    buttons.clear();
    if (!info.held) continue;
    for (const std::string& name : bindings_.Inputs(info.action, InputDevice::Keyboard))
      if (SDL_Scancode code = SDL_GetScancodeFromName(name.c_str()); code != SDL_SCANCODE_UNKNOWN) keys.push_back(code);
    for (const std::string& name : bindings_.Inputs(info.action, InputDevice::Controller))
      if (SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
          button != SDL_CONTROLLER_BUTTON_INVALID)
        buttons.push_back(button);
  }
}

bool InputMapper::ActionHeld(InputAction action) const {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  for (SDL_Scancode code : heldKeys_[static_cast<size_t>(action)])
    if (keys[code]) return true;
  for (SDL_GameControllerButton button : heldButtons_[static_cast<size_t>(action)])
    for (const Controller& controller : controllers_)
      if (SDL_GameControllerGetButton(controller.get(), button)) return true;
  return false;
}

void InputMapper::StickNavigation(engine::Engine& engine, Vec2 stick) {
  float reach = std::max(std::fabs(stick.x), std::fabs(stick.y));
  if (reach < kStickRest) stickNavigated_ = false;
  if (reach < kStickNav || stickNavigated_) return;
  stickNavigated_ = true;
  // The stick steers the bus while it is driven; the focus waits until the stick is let go.
  if (engine::DrivingControlsUp(engine)) return;
  bool across = std::fabs(stick.x) > std::fabs(stick.y);
  InputAction move = across ? (stick.x > 0 ? InputAction::NavRight : InputAction::NavLeft)
                            : (stick.y > 0 ? InputAction::NavUp : InputAction::NavDown);
  engine::PerformAction(engine, move, true);
}

void InputMapper::Update(engine::Engine& engine) {
  focusLoss_.Follow(engine);
  auto held = [&](InputAction action) { return ActionHeld(action) ? 1.0f : 0.0f; };
  engine::DeviceFrame devices = Sticks();
  devices.steerKeys = held(InputAction::SteerRight) - held(InputAction::SteerLeft);
  devices.pedalKeys = held(InputAction::Throttle) - held(InputAction::Reverse);
  devices.brake = held(InputAction::Brake);
  // No tilt sensor here: the mouse's place across the window stands for the phone's tilt.
  if (engine.GetInput().Scheme() == engine::ControlScheme::Tilt)
    devices.tilt = engine::TiltFromPointer(mouse_.x, layout_.WindowWidth());
  StickNavigation(engine, devices.leftStick);
  engine::FeedDevices(engine, devices, pointers_);
}

}  // namespace desktop
