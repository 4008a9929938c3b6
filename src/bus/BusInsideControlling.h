#pragma once
// Boarding: when the walking driver reaches the bus door, a 4 s cut-scene hands over to driving.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace game {

class BusInsideControlling : public engine::Behaviour {
 public:
  engine::Handle<engine::Object> robotCam;
  engine::Handle<engine::Object> footSound;

  std::string_view ClassName() const override { return "BusInsideControlling"; }
  bool IsGameComponent() const override { return true; }
  void Describe(engine::FieldWriter& out) const override;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Task ControlAndDoorOpenClose(engine::Handle<engine::Object> doorTrigger);
  void OpenDoorAndSendDummyDriver(engine::Object& doorTrigger);
  void ShowDrivingView();
  void RemoveWalkingDriver();
};

}  // namespace game
