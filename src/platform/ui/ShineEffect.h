#pragma once

#include "platform/core/Component.h"

namespace engine {

/// An animated shine over a UI element; drawn while enabled.
class ShineEffect : public Component {
 public:
  std::string_view ClassName() const override { return "UIShiny"; }
};

}  // namespace engine
