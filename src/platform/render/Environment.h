#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

/// The light and weather of the world being played, for the renderer: the first running one
/// counts. With none running the renderer keeps its plain daylight.
class Environment : public Component {
 public:
  std::string_view ClassName() const override { return "Environment"; }

  std::string timeOfDay = "day";  ///< "dawn", "day", "dusk" or "night", for reports and pictures
  std::string weather = "clear";  ///< "clear", "fog" or "rain"
  Color skyTop{0.32f, 0.55f, 0.9f, 1};
  Color skyHorizon{0.72f, 0.84f, 0.95f, 1};
  Vec3 sunDirection{-0.35f, -0.85f, -0.4f};  ///< unit vector along which the sunlight travels (downwards)
  Color sunColor{1, 0.96f, 0.88f, 1};
  Color ambientColor{0.42f, 0.46f, 0.52f, 1};
  Color fogColor{0.72f, 0.84f, 0.95f, 1};
  float fogDensity = 0.0015f;   ///< per world unit: what is left of a colour after d units is exp(-density * d)
  float rain = 0;               ///< 0 dry .. 1 downpour
  bool lightsOn = false;        ///< street lights, lamps and vehicle headlights are lit
  float litWindowFraction = 0;  ///< 0..1 of building windows lit
};

}  // namespace engine
