/*
 * Declares a component that answers one kind of trigger by starting a coroutine, which runs the
 * three private steps in order with waits between them.
 */
#pragma once
// Boarding: when the walking driver reaches the bus door, a 4 s cut-scene hands over to driving.

#include <string_view>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace game {

class BusInsideControlling : public engine::Declared<BusInsideControlling> {
 public:
  // Switched off as the cut-scene starts, before the bus's entering camera comes on.
  engine::Handle<engine::Object> robotCam;
  // Its audio source is disabled in the first step; the object itself goes inactive in the last.
  engine::Handle<engine::Object> footSound;

  std::string_view ClassName() const override { return "BusInsideControlling"; }
  bool IsGameComponent() const override { return true; }

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Task ControlAndDoorOpenClose(engine::Handle<engine::Object> doorTrigger);
  void OpenDoorAndSendDummyDriver(engine::Object& doorTrigger);
  void ShowDrivingView();
  void RemoveWalkingDriver();

 public:
  static constexpr engine::DumpField<BusInsideControlling> kFields[] = {
      engine::Field<&BusInsideControlling::robotCam>("robotCam"),
      engine::Field<&BusInsideControlling::footSound>("footSound"),
  };
};

}  // namespace game
