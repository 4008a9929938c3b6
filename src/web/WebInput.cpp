#include "web/WebInput.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/input/Joystick.h"
#include "platform/vehicle/VehicleController.h"

namespace web {

namespace {

using engine::Vec2;

Vec2 ClampLength(Vec2 v) {
  float length = v.Length();
  return length > 1 ? v * (1 / length) : v;
}

float DeadZone(float value, float deadZone) {
  float magnitude = std::fabs(value);
  if (magnitude <= deadZone) return 0;
  float scaled = std::min(1.0f, (magnitude - deadZone) / (1 - deadZone));
  return value < 0 ? -scaled : scaled;
}

/// The strongest reading of a standard-mapped gamepad axis or analogue button over every pad.
struct PadReading {
  float leftX = 0, leftY = 0, rightX = 0, rightY = 0, triggers = 0;
  bool start = false;
};

float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

PadReading ReadPads() {
  PadReading pads;
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return pads;
  int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent pad;
    if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
    auto axis = [&](int n) { return n < pad.numAxes ? DeadZone(static_cast<float>(pad.axis[n]), 0.2f) : 0.0f; };
    auto button = [&](int n) { return n < pad.numButtons ? static_cast<float>(pad.analogButton[n]) : 0.0f; };
    pads.leftX = Stronger(pads.leftX, axis(0));
    pads.leftY = Stronger(pads.leftY, -axis(1));
    pads.rightX = Stronger(pads.rightX, axis(2));
    pads.rightY = Stronger(pads.rightY, -axis(3));
    pads.triggers = Stronger(pads.triggers, button(7) - button(6));
    pads.start = pads.start || (9 < pad.numButtons && pad.digitalButton[9]);
  }
  return pads;
}

void AddPedal(std::string_view name, engine::DrivingInput& input) {
  if (name == "Throttle") input.throttle += 1;
  if (name == "Brake") input.throttle -= 1;
  if (name == "SteerLeft") input.steer -= 1;
  if (name == "SteerRight") input.steer += 1;
}

}  // namespace

int WebInput::FingerSlot(long touchId, bool landing) {
  for (int i = 0; i < kPointers - 1; ++i)
    if (touchUsed_[i] && touchIds_[i] == touchId) return i;
  if (!landing) return -1;
  for (int i = 0; i < kPointers - 1; ++i)
    if (!touchUsed_[i]) {
      touchUsed_[i] = true;
      touchIds_[i] = touchId;
      return i;
    }
  return -1;
}

void WebInput::ReleaseFinger(long touchId) {
  int slot = FingerSlot(touchId, false);
  if (slot >= 0) touchUsed_[slot] = false;
}

void WebInput::PointerDown(engine::Engine& engine, int slot, Vec2 windowPoint) {
  if (slot < 0 || slot >= kPointers) return;
  Pointer& pointer = pointers_[slot];
  if (pointer.down) PointerUp(engine, slot);
  pointer = Pointer{true, Held::Drag, {}, windowPoint};
  // The game's own pointer (the camera's drag, the horn) follows the first finger or the mouse.
  if (slot == 0 || slot == kMouse) engine.GetInput().PointerDown(windowPoint);
  Vec2 reference = layout_.ToReference(windowPoint);
  if (!drivingControls_.Holding() && drivingControls_.PointerDown(engine, reference)) {
    pointer.held = Held::Driving;
    return;
  }
  if (const engine::Widget* stick = desktop::UiLayout::FindWidget(engine, "LeftJoystick");
      stick && stick->GetObject().GetComponent<engine::Joystick>() && stick->Contains(reference)) {
    pointer.held = Held::Stick;
    stickCentre_ = {stick->x + stick->width / 2, stick->y + stick->height / 2};
    stickRadius_ = std::max(stick->width / 2, 1.0f);
    return;
  }
  pointer.button = desktop::UiLayout::PressableAt(engine, reference);
  if (engine::Button* button = pointer.button.Get()) {
    pointer.held = Held::Button;
    button->PointerDown();
  }
}

void WebInput::PointerMove(engine::Engine& engine, int slot, Vec2 windowPoint) {
  if (slot < 0 || slot >= kPointers) return;
  Pointer& pointer = pointers_[slot];
  if (pointer.held == Held::Driving) drivingControls_.PointerMove(layout_.ToReference(windowPoint));
  if (pointer.down && pointer.held == Held::Drag) dragDelta_ = dragDelta_ + (windowPoint - pointer.at);
  pointer.at = windowPoint;
  if (slot == 0 || slot == kMouse) engine.GetInput().PointerMove(windowPoint);
  if (slot == kMouse) hovered_ = desktop::UiLayout::PressableAt(engine, layout_.ToReference(windowPoint));
}

void WebInput::PointerUp(engine::Engine& engine, int slot) {
  if (slot < 0 || slot >= kPointers) return;
  Pointer& pointer = pointers_[slot];
  if (!pointer.down) return;
  if (pointer.held == Held::Driving) drivingControls_.PointerUp();
  if (slot == 0 || slot == kMouse) engine.GetInput().PointerUp();
  engine::Button* button = pointer.button.Get();
  Vec2 at = pointer.at;
  pointer = Pointer{};
  if (!button) return;
  button->PointerUp();
  // A click lands only when released over the button it began on, still pressable.
  if (button->Pressable() && desktop::UiLayout::PressableAt(engine, layout_.ToReference(at)) == button) button->Click();
}

void WebInput::Key(const std::string& code, bool down, engine::Engine& engine) {
  auto held = std::find(heldKeys_.begin(), heldKeys_.end(), code);
  if (!down) {
    if (held != heldKeys_.end()) heldKeys_.erase(held);
    return;
  }
  if (held != heldKeys_.end()) return;  // a key's repeat
  heldKeys_.push_back(code);
  if (code == "Escape") PressPause(engine);
}

void WebInput::PressPause(engine::Engine& engine) {
  static const std::vector<std::string> kNoArguments;
  engine::Button* pause = nullptr;
  engine.VisitRunning([&](engine::Object& object) {
    auto* button = object.GetComponent<engine::Button>();
    if (button && button->Pressable() && button->Binds("PauseBtnPressed", kNoArguments)) pause = button;
    return pause == nullptr;
  });
  if (pause) pause->Click();
}

bool WebInput::KeyHeld(std::initializer_list<const char*> codes) const {
  for (const char* code : codes)
    if (std::find(heldKeys_.begin(), heldKeys_.end(), code) != heldKeys_.end()) return true;
  return false;
}

Vec2 WebInput::StickDrag() const {
  for (const Pointer& pointer : pointers_)
    if (pointer.held == Held::Stick) {
      Vec2 offset = (layout_.ToReference(pointer.at) - stickCentre_) * (1 / stickRadius_);
      return ClampLength({offset.x, -offset.y});
    }
  return {};
}

engine::DrivingInput WebInput::Pedals() const {
  engine::DrivingInput input;
  for (const Pointer& pointer : pointers_)
    if (const engine::Button* button = pointer.button.Get();
        button && pointer.held == Held::Button && desktop::DrivingWidgetShown(button->GetObject().Name()))
      AddPedal(button->GetObject().Name(), input);
  return input;
}

void WebInput::Update(engine::Engine& engine) {
  PadReading pads = ReadPads();
  static bool startWasDown = false;
  if (pads.start && !startWasDown) PressPause(engine);
  startWasDown = pads.start;

  float right = (KeyHeld({"KeyD", "ArrowRight"}) ? 1.0f : 0.0f) - (KeyHeld({"KeyA", "ArrowLeft"}) ? 1.0f : 0.0f);
  float up = (KeyHeld({"KeyW", "ArrowUp"}) ? 1.0f : 0.0f) - (KeyHeld({"KeyS", "ArrowDown"}) ? 1.0f : 0.0f);
  Vec2 stick = StickDrag();
  engine::Input& input = engine.GetInput();
  input.SetJoystick(ClampLength(Vec2{right + pads.leftX, up + pads.leftY} + stick));
  float lookX = pads.rightX + dragDelta_.x * kAxisPerPixel;
  float lookY = pads.rightY - dragDelta_.y * kAxisPerPixel;
  input.SetAxes(std::clamp(lookX, -1.0f, 1.0f), std::clamp(lookY, -1.0f, 1.0f));
  dragDelta_ = {};

  engine::DrivingInput driving = Pedals();
  engine::DrivingInput held = drivingControls_.Read();
  float tilt = 0;
  if (engine::VehicleController::GlobalScheme() == engine::ControlScheme::Tilt) {
    // The sensor where the browser grants it, else the mouse across the screen.
    if (hasTilt_)
      tilt = std::clamp(tiltDegrees_ / kTiltFullLockDegrees, -1.0f, 1.0f);
    else if (layout_.WindowWidth() > 0)
      tilt = std::clamp(pointers_[kMouse].at.x / static_cast<float>(layout_.WindowWidth()) * 2 - 1, -1.0f, 1.0f);
  }
  driving.throttle = std::clamp(driving.throttle + held.throttle + up + pads.triggers, -1.0f, 1.0f);
  driving.steer = std::clamp(driving.steer + held.steer + right + pads.leftX + stick.x + tilt, -1.0f, 1.0f);
  driving.brake = KeyHeld({"Space"}) ? 1.0f : 0.0f;
  input.SetDriving(driving);
}

desktop::ButtonLooks WebInput::Looks() const {
  const engine::Button* pressed = nullptr;
  for (const Pointer& pointer : pointers_)
    if (pointer.button.Get()) pressed = pointer.button.Get();
  return {hovered_.Get(), pressed};
}

}  // namespace web
