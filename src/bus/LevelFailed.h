#pragma once
// A hazard: touching it fails the level.

#include <string_view>

#include "platform/core/Behaviour.h"

namespace game {

class LevelFailed : public engine::Behaviour {
 public:
  std::string_view ClassName() const override { return "LevelFailed"; }
  bool IsGameComponent() const override { return true; }

  void OnCollisionEnter(engine::Collider& other) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void FailLevel();
};

}  // namespace game
