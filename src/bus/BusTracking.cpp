#include "bus/BusTracking.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "state/NumberText.h"
#include "state/SceneRefs.h"

namespace game {

void FollowFromAbove(engine::Object& camera, engine::Vec3 bus) {
  engine::Transform& view = camera.GetTransform();
  view.SetPosition({bus.x, view.Position().y, bus.z});
}

void ShowDistanceRemaining(const engine::Handle<engine::Text>& label, engine::Vec3 bay, engine::Vec3 bus) {
  NumberText text;
  SetText(label, text.Int(std::lround(engine::Vec3::Distance(bay, bus))));
}

}  // namespace game
