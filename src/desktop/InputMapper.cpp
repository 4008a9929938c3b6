#include "desktop/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Joystick.h"
#include "platform/vehicle/VehicleController.h"

namespace desktop {

namespace {

using engine::Vec2;

float Key(const Uint8* keys, SDL_Scancode a, SDL_Scancode b) { return (keys[a] || keys[b]) ? 1.0f : 0.0f; }

Vec2 ClampLength(Vec2 v) {
  float length = v.Length();
  return length > 1 ? v * (1 / length) : v;
}

/// Where the pointer rests among the pedal and steering buttons of the touch scheme.
void AddPedal(std::string_view name, engine::DrivingInput& input) {
  if (name == "Throttle") input.throttle = 1;
  if (name == "Brake") input.throttle = -1;
  if (name == "SteerLeft") input.steer = -1;
  if (name == "SteerRight") input.steer = 1;
}

}  // namespace

float ApplyDeadZone(float value, float deadZone) {
  float magnitude = std::fabs(value);
  if (magnitude <= deadZone) return 0;
  float scaled = std::min(1.0f, (magnitude - deadZone) / (1 - deadZone));
  return value < 0 ? -scaled : scaled;
}

void InputMapper::HandleEvent(const SDL_Event& event, engine::Engine& engine, WindowRequests& requests) {
  switch (event.type) {
    case SDL_QUIT:
      requests.quit = true;
      break;
    case SDL_KEYDOWN:
      HandleKey(event.key, engine, requests);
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
    case SDL_FINGERUP: {
      Vec2 at{event.tfinger.x * static_cast<float>(layout_.WindowWidth()),
              event.tfinger.y * static_cast<float>(layout_.WindowHeight())};
      if (event.type == SDL_FINGERDOWN) PointerDown(engine, at);
      if (event.type == SDL_FINGERMOTION) PointerMove(engine, at);
      if (event.type == SDL_FINGERUP) PointerUp(engine);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      HandleDevice(event.cdevice);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) PressPause(engine);
      break;
    case SDL_WINDOWEVENT:
      // Leaving the window mid-drive pauses, as a phone does when the player switches away.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) PressPause(engine);
      break;
    default:
      break;
  }
}

void InputMapper::HandleKey(const SDL_KeyboardEvent& key, engine::Engine& engine, WindowRequests& requests) {
  if (key.repeat) return;
  if (key.keysym.scancode == SDL_SCANCODE_F11) requests.toggleFullscreen = true;
  if (key.keysym.scancode == SDL_SCANCODE_ESCAPE) PressPause(engine);
  if (key.keysym.scancode == SDL_SCANCODE_C) NextDrivingView(engine);
}

bool InputMapper::NextDrivingView(engine::Engine& engine) {
  engine::DrivingCamera* camera = nullptr;
  engine.VisitRunning([&](engine::Object& object) {
    auto* found = object.GetComponent<engine::DrivingCamera>();
    if (found && found->Running()) camera = found;
    return camera == nullptr;
  });
  if (camera) camera->NextView();
  return camera != nullptr;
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

bool InputMapper::PressPause(engine::Engine& engine) {
  static const std::vector<std::string> kNoArguments;
  engine::Button* pause = nullptr;
  engine.VisitRunning([&](engine::Object& object) {
    auto* button = object.GetComponent<engine::Button>();
    if (button && button->Pressable() && button->Binds("PauseBtnPressed", kNoArguments)) pause = button;
    return pause == nullptr;
  });
  if (pause) pause->Click();
  return pause != nullptr;
}

void InputMapper::PointerDown(engine::Engine& engine, Vec2 windowPoint) {
  pointer_ = windowPoint;
  pointerHeld_ = true;
  engine.GetInput().PointerDown(windowPoint);
  Vec2 reference = layout_.ToReference(windowPoint);
  if (drivingControls_.PointerDown(engine, reference)) return;
  if (const engine::Widget* stick = UiLayout::FindWidget(engine, "LeftJoystick");
      stick && stick->GetObject().GetComponent<engine::Joystick>() && stick->Contains(reference)) {
    draggingJoystick_ = true;
    joystickCentre_ = {stick->x + stick->width / 2, stick->y + stick->height / 2};
    joystickRadius_ = std::max(stick->width / 2, 1.0f);
    return;
  }
  pressed_ = UiLayout::PressableAt(engine, reference);
  if (engine::Button* button = pressed_.Get()) button->PointerDown();
}

void InputMapper::PointerMove(engine::Engine& engine, Vec2 windowPoint) {
  drivingControls_.PointerMove(layout_.ToReference(windowPoint));
  if (pointerHeld_ && !draggingJoystick_ && !pressed_ && !drivingControls_.Holding())
    dragDelta_ = dragDelta_ + (windowPoint - pointer_);
  pointer_ = windowPoint;
  engine.GetInput().PointerMove(windowPoint);
  hovered_ = UiLayout::PressableAt(engine, layout_.ToReference(windowPoint));
}

void InputMapper::PointerUp(engine::Engine& engine) {
  pointerHeld_ = false;
  draggingJoystick_ = false;
  drivingControls_.PointerUp();
  engine.GetInput().PointerUp();
  engine::Button* button = pressed_.Get();
  pressed_.Reset();
  if (!button) return;
  button->PointerUp();
  // A click lands only when released over the button it began on, still pressable.
  if (button->Pressable() && UiLayout::PressableAt(engine, layout_.ToReference(pointer_)) == button) button->Click();
}

Vec2 InputMapper::JoystickDrag() const {
  if (!draggingJoystick_) return {};
  Vec2 offset = (layout_.ToReference(pointer_) - joystickCentre_) * (1 / joystickRadius_);
  return ClampLength({offset.x, -offset.y});
}

engine::DrivingInput InputMapper::OnScreenPedals(const engine::Engine& engine) const {
  engine::DrivingInput input;
  if (!pointerHeld_) return input;
  if (const engine::Button* button = pressed_.Get(); button && DrivingWidgetShown(button->GetObject().Name()))
    AddPedal(button->GetObject().Name(), input);
  (void)engine;
  return input;
}

float InputMapper::StickAxis(SDL_GameControllerAxis axis) const {
  float strongest = 0;
  for (const Controller& controller : controllers_) {
    float value = ApplyDeadZone(SDL_GameControllerGetAxis(controller.get(), axis) / 32767.0f, kStickDeadZone);
    if (std::fabs(value) > std::fabs(strongest)) strongest = value;
  }
  return strongest;
}

void InputMapper::Update(engine::Engine& engine) {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  float right = Key(keys, SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - Key(keys, SDL_SCANCODE_A, SDL_SCANCODE_LEFT);
  float up = Key(keys, SDL_SCANCODE_W, SDL_SCANCODE_UP) - Key(keys, SDL_SCANCODE_S, SDL_SCANCODE_DOWN);
  float stickX = StickAxis(SDL_CONTROLLER_AXIS_LEFTX), stickY = -StickAxis(SDL_CONTROLLER_AXIS_LEFTY);
  Vec2 walk = ClampLength(Vec2{right + stickX, up + stickY} + JoystickDrag());
  engine::Input& input = engine.GetInput();
  input.SetJoystick(walk);

  float lookX = StickAxis(SDL_CONTROLLER_AXIS_RIGHTX) + dragDelta_.x * kMouseAxisPerPixel;
  float lookY = -StickAxis(SDL_CONTROLLER_AXIS_RIGHTY) - dragDelta_.y * kMouseAxisPerPixel;
  input.SetAxes(std::clamp(lookX, -1.0f, 1.0f), std::clamp(lookY, -1.0f, 1.0f));
  dragDelta_ = {};

  // Every scheme keeps the keyboard and the controller; tilt has no sensor here, so it is the
  // keyboard and the left stick.
  engine::DrivingInput driving = OnScreenPedals(engine);
  engine::DrivingInput held = drivingControls_.Read();
  driving.throttle += held.throttle;
  driving.steer += held.steer;
  float triggers = (StickAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - StickAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  driving.throttle = std::clamp(driving.throttle + up + triggers, -1.0f, 1.0f);
  driving.steer = std::clamp(driving.steer + right + stickX + (draggingJoystick_ ? JoystickDrag().x : 0), -1.0f, 1.0f);
  driving.brake = keys[SDL_SCANCODE_SPACE] ? 1.0f : 0.0f;
  input.SetDriving(driving);
}

}  // namespace desktop
