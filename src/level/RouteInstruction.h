#pragma once
// The next instruction along the way to the next stop, as a navigation app gives it: "Turn left
// in 80 m", "Turn right", "Stop ahead in 40 m". The way is the guide path still to drive: from
// the start of the segment the bus is on to the stop. A corner is the bends that follow one
// another closely (the guide paths cut their corners in two); bends too gentle to steer for are
// road, not turns. Distances are along the way, in steps of 10 m, so that the label holds still
// while the bus drives on.

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/core/MathTypes.h"

namespace game {

struct RouteInstruction {
  enum class Kind { None, TurnLeft, TurnRight, StopAhead };

  static constexpr float kStraightDegrees = 8;  ///< a bend below this is the road wandering
  static constexpr float kTurnDegrees = 35;     ///< a corner at least this sharp is a turn
  static constexpr float kCornerMetres = 30;    ///< bends within this of the first make one corner
  static constexpr float kHereMetres = 25;      ///< nearer than this the distance is left out
  static constexpr int kStepMetres = 10;
  static constexpr float kFarthestMetres = 1e6f;  ///< distances are said up to this
  static constexpr size_t kLookAhead = 3;         ///< segments past the first where the bus may already be

  Kind kind = Kind::None;
  int metres = 0;  ///< along the way to the turn or the stop, in steps of kStepMetres
  int toStop = 0;  ///< along the way to the stop, in steps of kStepMetres

  bool operator==(const RouteInstruction&) const = default;

  /// The instruction for a bus at `bus` (its height ignored) on `way`; None for no way.
  static RouteInstruction Along(std::span<const engine::Vec3> way, engine::Vec3 bus);

  /// Room enough for either label.
  static constexpr size_t kTextRoom = 48;
  /// "Turn left in 80 m", "Turn right", "Stop ahead in 40 m", "Stop ahead"; empty for None.
  std::string_view Text(std::span<char, kTextRoom> buffer) const;
  /// The way still to drive: "420 m by road", "1.2 km by road" (the read-out beside the map gives the straight line);
  /// empty for None.
  std::string_view WayText(std::span<char, kTextRoom> buffer) const;
};

}  // namespace game
