#pragma once
// Shows the player the way to the next stop, on the level object beside its RouteGuide: the
// shared route line follows the rest of the current leg from the guide point the bus last
// passed, only the current leg's road arrows are out, and only the stops still ahead are
// marked on the map.

#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/render/RouteLine.h"

namespace content {

class RouteGuide;

class RouteMarking : public engine::Behaviour {
 public:
  std::string_view ClassName() const override { return "RouteMarking"; }

  engine::Handle<engine::RouteLine> routeLine;
  /// Road arrows, one group per leg.
  std::vector<engine::Handle<engine::Object>> arrowGroups;
  /// One per stop, in route order.
  std::vector<engine::Handle<engine::MapMarker>> stopMarkers;

  void OnEnable() override;
  void Update() override;

  /// The leg being driven: the number of stops reached (the leg count once all are).
  int CurrentLeg() const { return leg_; }

 private:
  int LegNow() const;
  void ShowLeg(int leg);
  /// Moves on along the leg while the bus is nearer a later guide segment than the current one.
  bool Advance(const std::vector<engine::Vec3>& points, engine::Vec3 bus);
  void WriteLine(const std::vector<engine::Vec3>& points);

  int leg_ = -1;
  size_t segment_ = 0;  ///< the guide segment the bus is on: from point segment_ to segment_ + 1
};

}  // namespace content
