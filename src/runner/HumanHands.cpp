#include "runner/HumanHands.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FloatMath.h"

namespace runner {

namespace {

/// A stick or pedal this far over counts as its key held.
constexpr float kKeyFrom = 0.2f;
/// Asked for this much lock or more, the steering key is simply held.
constexpr float kFullLock = 0.9f;
/// How near the wheel it expects must come to the wheel it wants before it lets the keys be.
constexpr float kSteerBand = 0.15f;
/// A walking direction this near an axis walks along it alone (the keys give eight directions).
constexpr float kWalkAxisFrom = 0.38f;

int8_t KeyOf(float value, float from) { return value >= from ? 1 : value <= -from ? -1 : 0; }

}  // namespace

void HumanHands::BeginFrame() {
  const double now = engine_.Schedule().RealTime();
  if (lastFrame_ >= 0)
    wheel_ = engine::MoveTowards(wheel_, held_.steer, kWheelTravel * static_cast<float>(now - lastFrame_));
  lastFrame_ = now;
  Press();
  Apply();
}

void HumanHands::Walk(engine::Vec2 deflection) {
  HeldKeys wanted;
  float length = std::sqrt(deflection.x * deflection.x + deflection.y * deflection.y);
  if (length > kKeyFrom) {
    wanted.walkX = KeyOf(deflection.x / length, kWalkAxisFrom);
    wanted.walkY = KeyOf(deflection.y / length, kWalkAxisFrom);
  }
  Decide(wanted);
}

void HumanHands::Drive(const engine::DrivingInput& pedals) {
  HeldKeys wanted;
  wanted.steer = SteerKey(pedals.steer);
  wanted.throttle = KeyOf(pedals.throttle, kKeyFrom);
  wanted.brake = pedals.brake >= kKeyFrom;
  Decide(wanted);
}

int8_t HumanHands::SteerKey(float wanted) const {
  if (std::fabs(wanted) >= kFullLock) return wanted > 0 ? 1 : -1;
  // Where the wheel will be when this decision reaches the fingers, the keys held as they are.
  const float expected = engine::MoveTowards(wheel_, held_.steer, kWheelTravel * static_cast<float>(kReactionSeconds));
  // A key turns the wheel towards its lock; no key lets it run back to the centre.
  if (wanted > expected + kSteerBand) return wanted > 0 ? 1 : 0;
  if (wanted < expected - kSteerBand) return wanted < 0 ? -1 : 0;
  return held_.steer;
}

void HumanHands::Decide(const HeldKeys& wanted) {
  Decision& slot = pending_[(first_ + count_) % pending_.size()];
  slot = {engine_.Schedule().RealTime(), wanted};
  if (count_ < pending_.size())
    ++count_;
  else
    first_ = (first_ + 1) % pending_.size();  // far more decisions than frames in a reaction: the oldest go
}

void HumanHands::Press() {
  const double due = engine_.Schedule().RealTime() - kReactionSeconds;
  bool matured = false;
  HeldKeys target;
  while (count_ > 0 && pending_[first_].seenAt <= due + 1e-9) {
    target = pending_[first_].keys;
    matured = true;
    first_ = (first_ + 1) % pending_.size();
    --count_;
  }
  if (matured) target_ = target;
  // One key at a time, the most urgent first, as long as the fingers keep up.
  auto change = [&](auto& key, auto wanted) {
    if (key == wanted || !MayChange()) return;
    key = wanted;
    Changed();
  };
  change(held_.steer, target_.steer);
  change(held_.brake, target_.brake);
  change(held_.throttle, target_.throttle);
  change(held_.walkX, target_.walkX);
  change(held_.walkY, target_.walkY);
}

bool HumanHands::MayChange() const {
  // The oldest of the last few changes must be a second old before another is made.
  const double oldest = changes_[nextChange_];
  return oldest <= 0 || engine_.Schedule().RealTime() - oldest >= 1.0;
}

void HumanHands::Changed() {
  changes_[nextChange_] = std::max(engine_.Schedule().RealTime(), 1e-9);
  nextChange_ = (nextChange_ + 1) % changes_.size();
}

void HumanHands::Apply() const {
  engine::Input& input = engine_.GetInput();
  engine::Vec2 walk{static_cast<float>(held_.walkX), static_cast<float>(held_.walkY)};
  float length = std::sqrt(walk.x * walk.x + walk.y * walk.y);
  input.SetJoystick(length > 1 ? engine::Vec2{walk.x / length, walk.y / length} : walk);
  input.SetDriving({static_cast<float>(held_.throttle), held_.brake ? 1.0f : 0.0f, static_cast<float>(held_.steer)});
}

bool HumanHands::Tap(engine::Button& button) {
  // Menus and panels: the focused button pressed with the key, which reaches the button as a click.
  button.Click();
  return true;
}

void HumanHands::Release() {
  held_ = target_ = {};
  count_ = 0;
  Apply();
  engine_.GetInput().SetAxes(0, 0);
}

}  // namespace runner
