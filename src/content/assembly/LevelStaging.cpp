/*
 * Switching the component on moves the dummy driver to the selected bus's door trigger, then turns
 * the walking camera; a missing controller, bus, dummy, door or camera just leaves its own part
 * undone.
 */
#include "content/assembly/LevelStaging.h"

#include "content/assembly/RouteGuide.h"
#include "level/LevelControlling.h"

namespace content {

void LevelStaging::OnEnable() {
  PlaceDummyDriverByTheDoor();
  // The orbit camera takes its heading at its first frame; the driver walks relative to it.
  if (engine::Object* camera = walkingCamera.Get()) camera->GetTransform().SetEulerAngles({15, driverYaw, 0});
}

void LevelStaging::PlaceDummyDriverByTheDoor() {
  game::LevelControlling* controller = game::LevelControlling::Instance(GetEngine());
  if (!controller) return;
  engine::Object* bus = controller->SelectedVehicle();
  engine::Object* dummy = controller->dummyDriver.Get();
  engine::Object* door = bus ? bus->FindChild(RouteGuide::kDoorTriggerName) : nullptr;
  if (!dummy || !door) return;
  engine::Vec3 at = door->GetTransform().Position();
  // Height comes from the bus's origin, not the trigger's, so only x and z follow the door.
  at.y = bus->GetTransform().Position().y;
  dummy->GetTransform().SetPosition(at);
  dummy->GetTransform().SetRotation(bus->GetTransform().Rotation());
}

}  // namespace content
