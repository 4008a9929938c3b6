#pragma once
// The level fixture with what the bus needs on top: a body box on each bus, the bay's
// trigger volume, and helpers to place the bus and step physics.

#include <algorithm>
#include <string>

#include "bus/PlayerHandler.h"
#include "level/LevelFixture.h"
#include "platform/physics/Collider.h"

namespace game::testing {

class BusFixture : public LevelFixture {
 protected:
  BusFixture() {
    extraContent = [this](engine::Engine& e) {
      for (auto& vehicle : scene_.vehicles) {
        auto* bus = vehicle->GetComponent<PlayerHandler>();
        bus->animatorDoor = &vehicle->AddComponent<engine::Animator>();
        bus->cutSceneCamEntering = &e.Tree().CreateObject("cutSceneCamEntering", vehicle.Get());
        bus->cutSceneCamEntering->SetActive(false);
        for (int i = 0; i < busColliders; ++i) {
          engine::Object& box = e.Tree().CreateObject("BodyBox" + std::to_string(i), vehicle.Get());
          box.SetTag("Player");  // hazards and stopping zones test the touching collider's own tag
          box.AddComponent<engine::Collider>().size = {2, 2, 6};
        }
      }
      for (const auto* levels : {&scene_.cityLevels, &scene_.offroadLevels})
        for (const auto& level : *levels)
          for (const auto& walker : level->GetComponent<LevelWiseControllingCity>()->civilainsToPick)
            walker->AddComponent<engine::Animator>();
      auto& bay = scene_.parkingPoint->AddComponent<engine::Collider>();
      bay.isTrigger = true;
      bay.size = {8, 4, 12};
      if (moreContent) moreContent(e);
    };
  }

  PlayerHandler& Bus() { return *PlayerHandler::Instance(engine_); }
  engine::Object& BusObject() { return Bus().GetObject(); }
  LevelWiseControllingCity& Layout() { return *LevelWiseControllingCity::Instance(engine_); }

  /// Puts the bus on the current bay, facing `yaw` degrees.
  void PlaceBusOnBay(float yaw) {
    engine::Transform& bus = BusObject().GetTransform();
    bus.SetPosition(scene_.parkingPoint->GetTransform().Position());
    bus.SetEulerAngles({0, yaw, 0});
  }
  int LogCount(std::string_view line) const {
    return static_cast<int>(std::count(observer_.logs.begin(), observer_.logs.end(), line));
  }
  /// Physics steps one per frame until `done` holds or `limit` frames have passed.
  template <class Done>
  void StepUntil(Done done, int limit = 1000) {
    for (int i = 0; i < limit && !done(); ++i) engine_.Frame(engine::Time::kFixedDeltaTime);
  }

  int busColliders = 1;
  std::function<void(engine::Engine&)> moreContent;
};

}  // namespace game::testing
