#pragma once
// A seeded monkey for soak runs: now and then it takes the controls from the built-in player
// for a moment (a random joystick push, random pedals and steering, random touch axes) or
// presses random buttons on the screen, one after another as a player finding the way through
// a panel would, held for a while where the button acts on press and release. The same seed
// always plays the same pranks.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

namespace soak {

class Monkey {
 public:
  /// `mischief`: the share of frames that start a prank (0 leaves the built-in player alone).
  Monkey(uint32_t seed, float mischief) : random_(seed), mischief_(mischief) {}

  /// Call after the built-in player has set this frame's inputs: a prank overrides them.
  void Act(engine::Engine& engine);
  /// Finding its way through the screens: the built-in player should keep its hands off.
  bool Browsing() const { return prank_ == Prank::Browse; }
  /// Buttons pressed so far.
  int Presses() const { return presses_; }

 private:
  enum class Prank { None, Joystick, Drive, Axes, Hold, Browse };

  void StartPrank(engine::Engine& engine);
  void PressRandomButton(engine::Engine& engine);
  void EndPrank();
  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

  std::mt19937 random_;
  float mischief_;
  Prank prank_ = Prank::None;
  int framesLeft_ = 0;
  engine::Vec2 joystick_;
  engine::DrivingInput drive_;
  float horizontal_ = 0, vertical_ = 0;
  engine::Handle<engine::Button> held_;
  int presses_ = 0;
};

}  // namespace soak
