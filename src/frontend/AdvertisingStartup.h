#pragma once
// Brings the advertising service up as soon as the menu scene is built, before the menu's
// first banner request.

#include <string_view>

#include "platform/core/Behaviour.h"

namespace game {

class AdvertisingStartup : public engine::Behaviour {
 public:
  std::string_view ClassName() const override { return "AdvertisingStartup"; }
  bool IsGameComponent() const override { return true; }

  void Awake() override;
};

}  // namespace game
