#pragma once
// Guide drawing of a waypoint loop for authoring (the desktop shows it under a debug key).

#include <string_view>
#include <vector>

#include "platform/core/Declared.h"
#include "platform/core/MathTypes.h"

namespace game {

struct GuideLine {
  engine::Vec3 from;
  engine::Vec3 to;
};

struct GuideMarker {
  enum class Shape { Sphere, Cube };
  Shape shape = Shape::Cube;
  engine::Vec3 center;
  float size = 1;  ///< sphere radius or cube edge
  engine::Color color;
};

class GizmosWayPointShower : public engine::Declared<GizmosWayPointShower> {
 public:
  static constexpr engine::Color kFirstColor{0, 1, 1, 1};
  static constexpr engine::Color kLastColor{0, 1, 0, 1};

  engine::Color GizmosColor;

  /// Lines between consecutive children (the loop is not closed) and one marker per child.
  void Guides(std::vector<GuideLine>& lines, std::vector<GuideMarker>& markers) const;

  std::string_view ClassName() const override { return "GizmosWayPointShower"; }
  bool IsGameComponent() const override { return true; }
  /// Its lines are asked for by the debug drawing; nothing to do in a frame hook.
  unsigned FrameHooks() const override { return 0; }

  static constexpr engine::DumpField<GizmosWayPointShower> kFields[] = {
      engine::Field<&GizmosWayPointShower::GizmosColor>("GizmosColor"),
  };
};

}  // namespace game
