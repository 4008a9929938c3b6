/*
 * Checks one level's lists, positions and passenger walks against its world and collects the
 * problems as text rather than stopping at the first. Run goes through the checks in a fixed
 * order, which is also the order of the messages. Helpers first flatten the level's lists into
 * named Places, so the height and stacking checks need not know which list a place came from. The
 * walk check takes its obstacle tests from the ground geometry, which ignores height, and
 * therefore compares heights itself.
 */
#include "content/data/PlacementCheck.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "content/data/WorldGeometry.h"

namespace content {
namespace {

constexpr float kLowest = -1;        ///< units below the ground a place may lie (a dip, a kerb)
constexpr float kHighest = 25;       ///< units above the ground: far above any stop, coin or arrow
constexpr float kSameSpot = 1;       ///< closer than this, two pickups or vehicles are stacked
constexpr float kSameSpeed = 0.01f;  ///< units per second: vehicles this close in speed never part
// Obstacle boxes are widened by this on each side, so that a walk along a line stands for a body
// of some width.
constexpr float kWalkerHalfWidth = 0.4f;
constexpr float kStepUp = 1.5f;  ///< the most a passenger climbs or drops on the way to the bus
// Stacks beyond this number are summed up in one line for each CheckStacked call, so a list copied
// thousands of times does not flood the report.
constexpr size_t kReportedStacks = 5;

std::string Indexed(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

// Height counts here, so a coin box 2 units above another is not stacked on it.
float Distance(engine::Vec3 a, engine::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

/// A place and the entry it is named by; `speed` tells moving things apart (units per second).
struct Place {
  std::string entry;
  engine::Vec3 position;
  // Pickups leave this at 0, so the speed test in CheckStacked never parts two of them.
  float speed = 0;
};

// Holds references to the level and world, which must outlive it, and is meant for a single Run.
class PlacementCheck {
 public:
  PlacementCheck(const LevelData& level, const WorldData& world) : level_(level), world_(world) {}

  std::vector<std::string> Run() {
    CheckCounts();
    CheckInsidePlayArea();
    CheckHeights(PlayerPlaces());
    CheckStacked("a pickup", Pickups());
    CheckStacked("a traffic vehicle", TrafficStarts());
    CheckWalksToStops();
    // A member is not moved on return by itself; the explicit move saves copying the list and
    // leaves this object spent.
    return std::move(problems_);
  }

 private:
  void Problem(const std::string& entry, const std::string& text) {
    problems_.push_back(level_.file + ": " + entry + ": " + text);
  }

  void CheckCounts() {
    // A list exactly at its bound passes. An overlong one is only reported, and the checks after
    // this still go through it.
    for (const ListBound& bound : kListBounds)
      if (const size_t count = bound.count(level_); count > bound.most)
        Problem(bound.list,
                std::to_string(count) + " entries, more than the " + std::to_string(bound.most) + " a level may hold");
    for (size_t i = 0; i < level_.traffic.size(); ++i)
      if (level_.traffic[i].waypoints.size() > kMostWaypoints)
        Problem(Indexed("traffic", i) + ".waypoints", std::to_string(level_.traffic[i].waypoints.size()) +
                                                          " waypoints, more than the " +
                                                          std::to_string(kMostWaypoints) + " a loop may hold");
  }

  /// Every place the player or the game's characters and vehicles go.
  std::vector<Place> PlayerPlaces() const {
    std::vector<Place> places{{"start", level_.start.position}, {"driver", level_.driver.position}};
    // The list name may itself be nested: waypoint 0 of the third loop is passed as
    // "traffic[2].waypoints" and 0, and so becomes "traffic[2].waypoints[0]".
    auto add = [&](const std::string& list, size_t i, engine::Vec3 position) {
      places.push_back({Indexed(list, i), position});
    };
    for (size_t i = 0; i < level_.stops.size(); ++i) add("stops", i, level_.stops[i].position);
    for (size_t i = 0; i < level_.waitingPlaces.size(); ++i) add("waitingPlaces", i, level_.waitingPlaces[i].position);
    for (size_t i = 0; i < level_.coinBoxes.size(); ++i) add("coinBoxes", i, level_.coinBoxes[i]);
    for (size_t i = 0; i < level_.checkpoints.size(); ++i) add("checkpoints", i, level_.checkpoints[i].position);
    for (size_t i = 0; i < level_.arrows.size(); ++i) add("arrows", i, level_.arrows[i]);
    for (size_t i = 0; i < level_.traffic.size(); ++i)
      for (size_t w = 0; w < level_.traffic[i].waypoints.size(); ++w)
        add(Indexed("traffic", i) + ".waypoints", w, level_.traffic[i].waypoints[w]);
    return places;
  }

  // The stops, pickups and the route are checked with the route; these only here.
  void CheckInsidePlayArea() {
    const Area& area = world_.PlayArea(level_.mode);
    for (size_t i = 0; i < level_.arrows.size(); ++i)
      if (!area.Contains(level_.arrows[i])) Problem(Indexed("arrows", i), "outside the play area");
    for (size_t i = 0; i < level_.traffic.size(); ++i)
      for (size_t w = 0; w < level_.traffic[i].waypoints.size(); ++w)
        if (!area.Contains(level_.traffic[i].waypoints[w]))
          Problem(Indexed(Indexed("traffic", i) + ".waypoints", w), "outside the play area");
  }

  void CheckHeights(const std::vector<Place>& places) {
    for (const Place& place : places) {
      const float y = place.position.y;
      // Both limits are themselves allowed: -1 and 25 pass.
      if (y < kLowest || y > kHighest)
        Problem(place.entry, "at a height of " + Number(y) + ", outside " + Number(kLowest) + " to " +
                                 Number(kHighest) + " above the ground");
    }
  }

  std::vector<Place> Pickups() const {
    std::vector<Place> pickups;
    for (size_t i = 0; i < level_.coinBoxes.size(); ++i)
      pickups.push_back({Indexed("coinBoxes", i), level_.coinBoxes[i]});
    for (size_t i = 0; i < level_.checkpoints.size(); ++i)
      pickups.push_back({Indexed("checkpoints", i), level_.checkpoints[i].position});
    return pickups;
  }

  /// Where each traffic vehicle starts: the waypoint its loop begins on.
  std::vector<Place> TrafficStarts() const {
    std::vector<Place> starts;
    for (size_t i = 0; i < level_.traffic.size(); ++i) {
      const TrafficLoop& loop = level_.traffic[i];
      // A loop with no waypoints, or whose pointer is outside them, has no start to compare. It is
      // passed over without a message, and the test keeps the index below in range.
      if (loop.waypoints.empty() || loop.pointer < 0 || static_cast<size_t>(loop.pointer) >= loop.waypoints.size())
        continue;
      // The speed goes along because two vehicles may share a starting point if their speeds
      // differ enough to part them.
      starts.push_back({Indexed("traffic", i), loop.waypoints[static_cast<size_t>(loop.pointer)], loop.speed});
    }
    return starts;
  }

  /// Sorted along x, each place is compared only with those less than kSameSpot further on.
  void CheckStacked(const std::string& what, const std::vector<Place>& places) {
    // Indices are sorted instead of the places, so the caller's list stays untouched and each
    // entry keeps its name.
    std::vector<size_t> order(places.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stable, so that the earlier entry of a stack is the one named.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return places[a].position.x < places[b].position.x; });
    std::vector<bool> stacked(places.size(), false);
    size_t reported = 0, more = 0;
    for (size_t i = 0; i < order.size(); ++i) {
      // A place already counted as stacked is not used as a base for further ones. With pickups at
      // x = 0, 0.6 and 1.2 on one line, the second is reported against the first; the third is 1.2
      // from the first and is not compared with the second, so it passes.
      if (stacked[order[i]]) continue;
      for (size_t j = i + 1; j < order.size(); ++j) {
        const Place& first = places[order[i]];
        const Place& other = places[order[j]];
        // The order is by x, so once one place is this far along, those after it are at least as
        // far and the search can end.
        if (other.position.x - first.position.x >= kSameSpot) break;
        if (stacked[order[j]] || Distance(first.position, other.position) >= kSameSpot ||
            std::fabs(first.speed - other.speed) > kSameSpeed)
          continue;
        stacked[order[j]] = true;
        // The counter rises for each stacked place, reported singly or not. With 8 of them, the
        // first 5 get their own message and more ends at 3.
        if (reported++ < kReportedStacks)
          Problem(other.entry, "on the same spot as " + what + " at " + first.entry);
        else
          ++more;
      }
    }
    if (more > 0)
      Problem(what == "a pickup" ? "coinBoxes" : "traffic",
              std::to_string(more) + " more on the same spot as " + what + " before them");
  }

  // A passenger walks straight from the waiting place to the bus at its stop.
  void CheckWalksToStops() {
    // Passengers and waiting places are paired by index, so only indices found in both lists are
    // looked at.
    const size_t count = std::min(level_.passengers.size(), level_.waitingPlaces.size());
    for (size_t i = 0; i < count; ++i) {
      const size_t stop = PickUpStopOf(level_.mode, level_.index, i);
      // Keeps the lookup below in range; a stop number past the list gives no message here.
      if (stop >= level_.stops.size()) continue;
      const engine::Vec3 from = level_.waitingPlaces[i].position;
      const engine::Vec3 to = level_.stops[stop].position;
      const std::string entry = Indexed("waitingPlaces", i);
      const std::string cannot = "cannot be walked to stop " + std::to_string(stop) + ": ";
      if (std::fabs(from.y - to.y) > kStepUp) {
        Problem(entry, cannot + "it is " + Number(std::fabs(from.y - to.y)) + " units above or below the stop");
        // One message is enough for a place at the wrong height, so the obstacles are not tried. A
        // difference of exactly kStepUp still passes.
        continue;
      }
      // Obstacles are not cut short at the first hit: a walk crossing two water boxes gives two
      // messages, each with its own index.
      for (size_t w = 0; w < level_.water.size(); ++w)
        if (SegmentTouchesBox(from, to, level_.water[w], kWalkerHalfWidth))
          Problem(entry, cannot + "water[" + std::to_string(w) + "] is in the way");
      for (size_t h = 0; h < level_.hazards.size(); ++h)
        if (SegmentTouchesBox(from, to, level_.hazards[h].box, kWalkerHalfWidth))
          Problem(entry, cannot + "hazards[" + std::to_string(h) + "] is in the way");
      // The kind is tested first, so a footprint is only worked out for scenery that blocks the
      // way.
      for (size_t n = 0; n < level_.scenery.size(); ++n)
        if (IsSolid(level_.scenery[n].kind) &&
            SegmentTouchesBox(from, to, SolidFootprint(level_.scenery[n]), kWalkerHalfWidth))
          Problem(entry, cannot + "scenery[" + std::to_string(n) + "] is in the way");
    }
  }

  static std::string Number(float value) {
    // std::to_string writes six decimals, so trailing zeros go first and then a bare point: 25
    // becomes "25.000000", "25." and "25", while 1.5 stays "1.5". The point also shields the zeros
    // of a whole number such as 100.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  }

  const LevelData& level_;
  const WorldData& world_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckPlacement(const LevelData& level, const WorldData& world) {
  return PlacementCheck(level, world).Run();
}

}  // namespace content
