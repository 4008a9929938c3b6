#pragma once
// How one part of a model follows the state of the thing it belongs to: a door leaf swings open
// with an animator flag, a wheel spins with the distance driven and turns with the steering, a
// lamp lights while braking, a leg swings while walking. The content describes it; the renderer
// applies it to the part's drawn pose. No game code reads it, so nothing the game does changes.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

class PartMotion : public Component {
 public:
  std::string_view ClassName() const override { return "PartMotion"; }

  /// Where the driving value comes from.
  enum class Source {
    Parameter,  ///< `parameter` of the nearest Animator on this object or above (flags read 0 or 1)
    Speed,      ///< nearest VehicleController above: forward speed, units per second
    Steer,      ///< its steering, -1 (left) .. 1 (right)
    Braking,    ///< 1 while it brakes, else 0
    Odometer,   ///< units it has travelled (forwards counts up, backwards down)
    Fuel,       ///< its tank, 0 (empty) .. 100 (full)
    Time,       ///< seconds of real time
  };
  /// What the value does to the part.
  enum class Effect {
    Slide,  ///< moves by `axis` x `amount` x value
    Turn,   ///< turns about `axis` by `amount` degrees x value
    Spin,   ///< turns about `axis` by `amount` degrees per unit of value (wheels: 360 / circumference)
    Swing,  ///< while the value is within [low, high]: turns about `axis` by `amount` x sin(2 pi `rate` t + `phase`)
    Show,   ///< drawn only while the value is within [low, high]
    Blink,  ///< drawn while the value is within [low, high], on for the first half of each 1 / `rate` s
    Dial,   ///< a gauge's needle: turns about `axis` by `amount` degrees x the value's size, held to [low, high]
  };

  Source source = Source::Parameter;
  std::string parameter;
  Effect effect = Effect::Show;
  Vec3 axis{1, 0, 0};
  float amount = 1;
  float rate = 1;   ///< Swing, Blink: cycles per second
  float phase = 0;  ///< Swing: radians
  float low = 0.5f, high = 1e9f;
};

}  // namespace engine
