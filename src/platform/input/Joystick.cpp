#include "platform/input/Joystick.h"

#include "platform/engine/Engine.h"

namespace engine {

Vec2 Joystick::Direction() const { return Running() ? GetEngine().GetInput().Joystick() : Vec2{}; }

}  // namespace engine
