#include "soak/Monkey.h"

namespace soak {

void Monkey::Act(engine::Engine& engine) {
  if (prank_ == Prank::None && Uniform(0, 1) < mischief_) StartPrank(engine);
  engine::Input& input = engine.GetInput();
  switch (prank_) {
    case Prank::Joystick:
      input.SetJoystick(joystick_);
      break;
    case Prank::Drive:
      input.SetDriving(drive_);
      break;
    case Prank::Axes:
      input.SetAxes(horizontal_, vertical_);
      break;
    case Prank::Hold:
    case Prank::Browse:
    case Prank::None:
      break;
  }
  if (prank_ == Prank::None || --framesLeft_ > 0) return;
  // Half the time one press leads to another on whatever screen it opened.
  bool pressOn = prank_ == Prank::Browse && Uniform(0, 1) < 0.5f;
  EndPrank();
  if (pressOn) PressRandomButton(engine);
}

void Monkey::StartPrank(engine::Engine& engine) {
  framesLeft_ = std::uniform_int_distribution<int>(10, 180)(random_);
  switch (std::uniform_int_distribution<int>(0, 3)(random_)) {
    case 0:
      prank_ = Prank::Joystick;
      joystick_ = {Uniform(-1, 1), Uniform(-1, 1)};
      break;
    case 1:
      prank_ = Prank::Drive;
      drive_ = {Uniform(-1, 1), Uniform(0, 1) < 0.3f ? Uniform(0, 1) : 0, Uniform(-1, 1)};
      break;
    case 2:
      prank_ = Prank::Axes;
      horizontal_ = Uniform(-1, 1);
      vertical_ = Uniform(-1, 1);
      break;
    default:
      PressRandomButton(engine);
      break;
  }
}

void Monkey::PressRandomButton(engine::Engine& engine) {
  std::vector<engine::Button*> pressable;
  engine.Tree().VisitRunning([&](engine::Object& object) {
    for (const auto& component : object.Components())
      if (auto* button = dynamic_cast<engine::Button*>(component.get()); button && button->Pressable())
        pressable.push_back(button);
    return true;
  });
  if (pressable.empty()) return;
  engine::Button& button = *pressable[std::uniform_int_distribution<size_t>(0, pressable.size() - 1)(random_)];
  ++presses_;
  framesLeft_ = std::uniform_int_distribution<int>(5, 40)(random_);
  if (button.onPointerDown.empty() && button.onPointerUp.empty()) {
    prank_ = Prank::Browse;
    button.Click();
    return;
  }
  prank_ = Prank::Hold;
  held_ = &button;
  button.PointerDown();
}

void Monkey::EndPrank() {
  // A held button is let go even when it has become unpressable meanwhile, as a finger would.
  if (prank_ == Prank::Hold)
    if (engine::Button* button = held_.Get()) button->PointerUp();
  held_ = {};
  prank_ = Prank::None;
}

}  // namespace soak
