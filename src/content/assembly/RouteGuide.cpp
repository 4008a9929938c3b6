/*
 * Answers where the walking driver should head and which guide points a leg has, with a fallback
 * for each when nothing is found.
 */
#include "content/assembly/RouteGuide.h"

#include "level/LevelControlling.h"
#include "platform/core/Object.h"

namespace content {

engine::Vec3 RouteGuide::DoorApproach() const {
  game::LevelControlling* controller = game::LevelControlling::Instance(GetEngine());
  engine::Object* bus = controller ? controller->SelectedVehicle() : nullptr;
  engine::Object* door = bus ? bus->FindChild(kDoorTriggerName) : nullptr;
  if (!door) return busStart;
  return door->GetTransform().Position();
}

const std::vector<engine::Vec3>& RouteGuide::Leg(size_t k) const {
  // Static, so the reference handed out for a missing leg stays valid after the call.
  static const std::vector<engine::Vec3> kNone;
  return k < legs.size() ? legs[k] : kNone;
}

}  // namespace content
