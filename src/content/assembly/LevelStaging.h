#pragma once
// Puts the pieces that all levels share where the chosen level needs them, when its level
// object is switched on (after the layout has placed the bus and the driver): the cut-scene
// driver waits by the bus door, and the walking camera looks the way the driver faces.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace content {

class LevelStaging : public engine::Behaviour {
 public:
  std::string_view ClassName() const override { return "LevelStaging"; }

  engine::Handle<engine::Object> walkingCamera;
  float driverYaw = 0;  ///< degrees

  void OnEnable() override;

 private:
  void PlaceDummyDriverByTheDoor();
};

}  // namespace content
