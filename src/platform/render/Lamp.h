#pragma once

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

/// A light that shines on the world around it while the world's lights are on (night, dusk):
/// street lights all round, headlights in a cone along their object's forward axis.
class Lamp : public Component {
 public:
  std::string_view ClassName() const override { return "Lamp"; }

  Color color{1, 0.9f, 0.7f, 1};
  float range = 14;       ///< world units at which its light has faded away
  float coneDegrees = 0;  ///< half-angle of the beam about forward; 0 shines all round
};

}  // namespace engine
