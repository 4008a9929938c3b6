#pragma once
// The built-in player's hands as a person at a keyboard: the steering keys are either down or
// up (no wheel value in between), so a gentle curve is steered by tapping them; throttle,
// reverse and brake are keys too; on foot the four walking keys. What it does now it decided
// a reaction time ago, from what it saw then, and its fingers change keys no faster than a
// quick typist's. The built-in player's decisions come in as if from a wheel and pedals; these
// hands turn them into key presses.

#include <array>
#include <cstdint>

#include "platform/engine/Engine.h"
#include "runner/PlayerHands.h"

namespace runner {

/// Which keys are down.
struct HeldKeys {
  int8_t steer = 0;     ///< -1 left, 0 none, 1 right
  int8_t throttle = 0;  ///< 1 throttle, -1 reverse
  bool brake = false;
  int8_t walkX = 0, walkY = 0;  ///< walking keys: -1, 0, 1 across and along
  friend bool operator==(const HeldKeys&, const HeldKeys&) = default;
};

class HumanHands : public PlayerHands {
 public:
  /// Real seconds between seeing something and the keys answering it.
  static constexpr double kReactionSeconds = 0.25;
  /// Key presses and releases, all keys together, in any one second.
  static constexpr int kKeyChangesPerSecond = 8;
  /// Steering travel per second a player learns to expect of the wheel while a key is down
  /// (centre to full lock in 0.4 s); with no key down it comes back at the same rate.
  static constexpr float kWheelTravel = 2.5f;

  explicit HumanHands(engine::Engine& engine) : engine_(engine) {}

  void BeginFrame() override;
  void Walk(engine::Vec2 deflection) override;
  void Drive(const engine::DrivingInput& pedals) override;
  bool Tap(engine::Button& button) override;
  void Release() override;

  /// The keys down now.
  const HeldKeys& Keys() const { return held_; }

 private:
  struct Decision {
    double seenAt = 0;  ///< real seconds
    HeldKeys keys;
  };
  /// The keys it wants from what it sees now: the wheel it is asked for against the wheel it
  /// expects once this decision reaches its fingers.
  int8_t SteerKey(float wanted) const;
  void Decide(const HeldKeys& wanted);
  /// The decisions now a reaction time old reach the keys, as fast as the fingers allow.
  void Press();
  bool MayChange() const;
  void Changed();
  void Apply() const;

  engine::Engine& engine_;
  HeldKeys target_;  ///< the latest decision that has waited out the reaction time
  HeldKeys held_;
  float wheel_ = 0;  ///< where it feels the wheel is, -1..1
  double lastFrame_ = -1;
  /// Decisions waiting out the reaction time, oldest first (a ring).
  std::array<Decision, 512> pending_{};
  size_t first_ = 0, count_ = 0;
  /// When the last key changes were made (a ring), for the fingers' speed.
  std::array<double, kKeyChangesPerSecond> changes_{};
  size_t nextChange_ = 0;
};

}  // namespace runner
