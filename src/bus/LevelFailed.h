#pragma once
// A hazard: touching it fails the level.

#include <string_view>

#include "platform/core/Behaviour.h"

namespace game {

class LevelFailed : public engine::Behaviour {
 public:
  std::string_view ClassName() const override { return "LevelFailed"; }
  bool IsGameComponent() const override { return true; }

  /// A hazard only answers touches; a level has many, and none is walked each frame.
  unsigned FrameHooks() const override { return 0; }
  void OnCollisionEnter(engine::Collider& other) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void FailLevel();
};

}  // namespace game
