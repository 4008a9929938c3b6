#include "world/GizmosWayPointShower.h"

#include "platform/core/Object.h"

namespace game {

void GizmosWayPointShower::Guides(std::vector<GuideLine>& lines, std::vector<GuideMarker>& markers) const {
  lines.clear();
  markers.clear();
  const engine::Transform& container = GetTransform();
  const size_t count = container.ChildCount();
  for (size_t i = 1; i < count; ++i)
    lines.push_back({container.GetChild(i - 1).Position(), container.GetChild(i).Position()});
  for (size_t i = 0; i < count; ++i) {
    GuideMarker marker{GuideMarker::Shape::Cube, container.GetChild(i).Position(), 1, GizmosColor};
    if (i == 0) {
      marker.shape = GuideMarker::Shape::Sphere;
      marker.color = kFirstColor;
    } else if (i == count - 1) {
      marker.shape = GuideMarker::Shape::Sphere;
      marker.color = kLastColor;
    }
    markers.push_back(marker);
  }
}

}  // namespace game
