/*
 * Turns the number of stops the bus has reached into the arrows, map markers and route line on
 * show. Update compares that number with the leg last shown and calls ShowLeg on a change; then
 * Advance moves the segment index along the leg, and WriteLine rewrites the line only if it moved.
 * The leg and segment indices are shared state: ShowLeg resets the segment before writing, or the
 * new line would start partway along.
 */
#include "content/assembly/RouteMarking.h"

#include <algorithm>

#include "bus/PlayerHandler.h"
#include "content/assembly/RouteGuide.h"
#include "level/LevelControlling.h"

namespace content {
namespace {

/// How many guide segments ahead the bus is looked for: enough for a fast pass, too few to jump
/// to a later part of the route that runs close by.
constexpr size_t kLookAhead = 3;

// Height is ignored. For p (3, 4), a (0, 0) and b (10, 0) in x and z, t is 0.3 and the result 16.
// Two equal points give t 0, which avoids dividing by zero and measures to `a`.
float SqrGroundDistanceToSegment(engine::Vec3 p, engine::Vec3 a, engine::Vec3 b) {
  const float abx = b.x - a.x, abz = b.z - a.z;
  const float lengthSqr = abx * abx + abz * abz;
  float t = lengthSqr > 0 ? ((p.x - a.x) * abx + (p.z - a.z) * abz) / lengthSqr : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  const float dx = p.x - (a.x + abx * t), dz = p.z - (a.z + abz * t);
  return dx * dx + dz * dz;
}

}  // namespace

void RouteMarking::OnEnable() {
  leg_ = -1;
  ShowLeg(LegNow());
}

void RouteMarking::Update() {
  const int leg = LegNow();
  if (leg != leg_) ShowLeg(leg);
  const auto* guide = GetObject().GetComponent<RouteGuide>();
  const game::LevelControlling* level = game::LevelControlling::Instance(GetEngine());
  const engine::Object* bus = level ? level->SelectedVehicle() : nullptr;
  if (!guide || !bus || leg_ < 0) return;
  const auto& points = guide->Leg(static_cast<size_t>(leg_));
  if (Advance(points, bus->GetTransform().Position())) WriteLine(points);
}

int RouteMarking::LegNow() const {
  const game::PlayerHandler* bus = game::PlayerHandler::Instance(GetEngine());
  const int reached = bus ? bus->parkingNumber : 0;
  // The upper bound is one past the last marker on purpose: with 3 stops, leg 3 means all are
  // reached and no marker stays enabled.
  return std::clamp(reached, 0, static_cast<int>(stopMarkers.size()));
}

void RouteMarking::ShowLeg(int leg) {
  for (size_t k = 0; k < arrowGroups.size(); ++k)
    if (engine::Object* group = arrowGroups[k].Get()) {
      const bool wanted = static_cast<int>(k) == leg;
      if (group->ActiveSelf() != wanted) group->SetActive(wanted);
    }
  for (size_t k = 0; k < stopMarkers.size(); ++k)
    if (engine::MapMarker* marker = stopMarkers[k].Get()) {
      marker->SetEnabled(static_cast<int>(k) >= leg);
      // The next stop gets order 0, the one after it 1.
      marker->order = static_cast<int>(k) - leg;
    }
  leg_ = leg;
  segment_ = 0;
  const auto* guide = GetObject().GetComponent<RouteGuide>();
  WriteLine(guide ? guide->Leg(static_cast<size_t>(leg)) : std::vector<engine::Vec3>{});
}

bool RouteMarking::Advance(const std::vector<engine::Vec3>& points, engine::Vec3 bus) {
  if (points.size() < 2) return false;
  size_t best = segment_;
  float bestDistance = SqrGroundDistanceToSegment(bus, points[segment_], points[segment_ + 1]);
  // From segment 2 this tries 3, 4 and 5, stopping early at the leg's end. Only a strictly nearer
  // segment wins, and earlier ones are not tried, so the line never grows back within a leg.
  for (size_t s = segment_ + 1; s + 1 < points.size() && s <= segment_ + kLookAhead; ++s) {
    const float distance = SqrGroundDistanceToSegment(bus, points[s], points[s + 1]);
    if (distance < bestDistance) best = s, bestDistance = distance;
  }
  if (best == segment_) return false;
  segment_ = best;
  return true;
}

void RouteMarking::WriteLine(const std::vector<engine::Vec3>& points) {
  engine::RouteLine* line = routeLine.Get();
  if (!line) return;
  // Assigning into the kept vector reuses its room: no allocation once the longest leg was shown.
  if (segment_ < points.size())
    line->points.assign(points.begin() + static_cast<std::ptrdiff_t>(segment_), points.end());
  else
    line->points.clear();
  ++line->revision;
}

}  // namespace content
