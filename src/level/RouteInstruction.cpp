#include "level/RouteInstruction.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/FloatMath.h"

namespace game {
namespace {

constexpr float kDegreesPerRadian = 57.2957795f;

struct Ground {
  float x, z;
};

Ground Step(engine::Vec3 from, engine::Vec3 to) { return {to.x - from.x, to.z - from.z}; }
float Length(Ground d) { return std::sqrt(d.x * d.x + d.z * d.z); }

/// The heading change from `in` to `out`, seen from above: right (clockwise, +x from +z) positive.
float BendDegrees(Ground in, Ground out) {
  return engine::Atan2(in.z * out.x - in.x * out.z, in.x * out.x + in.z * out.z) * kDegreesPerRadian;
}

int Rounded(float metres) {
  // A way that is no number, or farther than any level, says 0 or the farthest: never a wrapped int.
  const int step = RouteInstruction::kStepMetres;
  if (!(metres > 0)) return 0;
  return static_cast<int>(std::lround(std::min(metres, RouteInstruction::kFarthestMetres) / static_cast<float>(step))) *
         step;
}

/// Where the bus stands on the way: on the nearest of the first few segments (the map's line
/// may lag a segment behind), `along` of the way from its start to its end.
struct Standing {
  size_t segment = 0;
  float along = 0;
};

Standing Locate(std::span<const engine::Vec3> way, engine::Vec3 bus) {
  Standing at;
  float nearest = std::numeric_limits<float>::max();
  for (size_t s = 0; s + 1 < way.size() && s <= RouteInstruction::kLookAhead; ++s) {
    const Ground segment = Step(way[s], way[s + 1]), offset = Step(way[s], bus);
    const float lengthSqr = segment.x * segment.x + segment.z * segment.z;
    const float along =
        lengthSqr > 0 ? std::clamp((offset.x * segment.x + offset.z * segment.z) / lengthSqr, 0.0f, 1.0f) : 0;
    const float distance = Length({offset.x - segment.x * along, offset.z - segment.z * along});
    if (distance < nearest) at = {s, along}, nearest = distance;
  }
  return at;
}

/// What lies along the way from where the bus stands, `toFirst` metres before way[1].
struct Ahead {
  bool turn = false;
  float turnDegrees = 0;  ///< the corner's bends summed, right positive
  float turnAt = 0;       ///< metres to the corner's first bend
  float toEnd = 0;        ///< metres to the stop
};

Ahead LookAhead(std::span<const engine::Vec3> way, float toFirst) {
  Ahead ahead;
  bool inCorner = false;
  float toPoint = toFirst;  // metres to way[i] as i runs
  for (size_t i = 1; i + 1 < way.size(); ++i) {
    // A corner ends where the road has run straight for a while: sharp enough, it is the turn.
    if (inCorner && !ahead.turn && toPoint - ahead.turnAt > RouteInstruction::kCornerMetres)
      inCorner = ahead.turn = std::fabs(ahead.turnDegrees) >= RouteInstruction::kTurnDegrees;
    const Ground out = Step(way[i], way[i + 1]);
    const float bend = BendDegrees(Step(way[i - 1], way[i]), out);
    if (!ahead.turn && std::fabs(bend) >= RouteInstruction::kStraightDegrees) {
      if (!inCorner) ahead.turnDegrees = 0, ahead.turnAt = toPoint;
      inCorner = true;
      ahead.turnDegrees += bend;
    }
    toPoint += Length(out);
  }
  ahead.turn = ahead.turn || (inCorner && std::fabs(ahead.turnDegrees) >= RouteInstruction::kTurnDegrees);
  ahead.toEnd = toPoint;
  return ahead;
}

/// Appends to a fixed buffer, cutting what does not fit.
class Writer {
 public:
  explicit Writer(std::span<char> buffer) : at_(buffer.data()), end_(buffer.data() + buffer.size()), begin_(at_) {}
  Writer& Put(std::string_view text) {
    at_ += text.copy(at_, static_cast<size_t>(end_ - at_));
    return *this;
  }
  Writer& Number(int value) {
    at_ = std::to_chars(at_, end_, value).ptr;
    return *this;
  }
  /// "80 m" below a kilometre, else "1.2 km".
  Writer& Distance(int metres) {
    if (metres < 1000) return Number(metres).Put(" m");
    const int tenths = (metres + 50) / 100;
    return Number(tenths / 10).Put(".").Number(tenths % 10).Put(" km");
  }
  std::string_view Done() const { return {begin_, static_cast<size_t>(at_ - begin_)}; }

 private:
  char* at_;
  char* end_;
  char* begin_;
};

}  // namespace

RouteInstruction RouteInstruction::Along(std::span<const engine::Vec3> way, engine::Vec3 bus) {
  RouteInstruction next;
  if (way.empty()) return next;
  next.kind = Kind::StopAhead;
  if (way.size() == 1) {
    next.metres = next.toStop = Rounded(Length(Step(bus, way[0])));
    return next;
  }
  const Standing at = Locate(way, bus);
  way = way.subspan(at.segment);
  const Ahead ahead = LookAhead(way, Length(Step(way[0], way[1])) * (1 - at.along));
  next.toStop = Rounded(ahead.toEnd);
  next.metres = ahead.turn ? Rounded(ahead.turnAt) : next.toStop;
  if (ahead.turn) next.kind = ahead.turnDegrees > 0 ? Kind::TurnRight : Kind::TurnLeft;
  return next;
}

std::string_view RouteInstruction::Text(std::span<char, kTextRoom> buffer) const {
  Writer out(buffer);
  switch (kind) {
    case Kind::None:
      return {};
    case Kind::TurnLeft:
      out.Put("Turn left");
      break;
    case Kind::TurnRight:
      out.Put("Turn right");
      break;
    case Kind::StopAhead:
      out.Put("Stop ahead");
      break;
  }
  if (static_cast<float>(metres) >= kHereMetres) out.Put(" in ").Distance(metres);
  return out.Done();
}

std::string_view RouteInstruction::WayText(std::span<char, kTextRoom> buffer) const {
  if (kind == Kind::None) return {};
  return Writer(buffer).Distance(toStop).Put(" by road").Done();
}

}  // namespace game
