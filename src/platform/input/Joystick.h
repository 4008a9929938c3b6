#pragma once

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

/// The on-screen joystick: its 2D deflection, (0, 0) when released or hidden.
class Joystick : public Component {
 public:
  std::string_view ClassName() const override { return "Joystick"; }
  Vec2 Direction() const;
};

}  // namespace engine
