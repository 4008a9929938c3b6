#pragma once
// The in-level HUD: the registry with every slot filled, the always-on read-outs (coins, fuel,
// timer, distance), the driving controls, the on-foot joystick, the objective panel, and the
// pause, end, rating and refill screens with their buttons bound to the in-level operations.

#include <string>

#include "content/looks/SceneKit.h"

namespace engine {
class Joystick;
}
namespace game {
class TripHud;
}

namespace content {

struct HudParts {
  engine::Object* canvas = nullptr;
  engine::Joystick* joystick = nullptr;
  game::TripHud* trip = nullptr;
};

HudParts BuildHud(SceneKit& kit, const std::string& storePage);

}  // namespace content
