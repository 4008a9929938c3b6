/*
 * Tests a level's data against itself and the world it is played in, and returns the findings as
 * lines of text. One object per level runs a fixed series of checks that append to a shared list,
 * so one bad entry does not hide the next. A wrong list length is reported but does not stop the
 * run, so later checks guard their own indexing. Checking a whole data folder reads the files
 * first and tests levels only if the world could be read.
 */
#include "content/data/ContentCheck.h"

#include <algorithm>
#include <cmath>

#include "content/data/ContentLoader.h"
#include "content/data/PlacementCheck.h"
#include "content/data/WorldGeometry.h"

namespace content {
namespace {

constexpr float kBusHalfWidth = 2;   ///< clearance the guide line keeps from water and hazards
constexpr float kLegEndReach = 6;    ///< a leg ends within this of its stop
constexpr float kWaitingReach = 12;  ///< a passenger waits within this of the stop that picks it up
// Spacing of the test points along a segment in the street test; a larger step could let a short
// stray slip between two points.
constexpr float kSampleStep = 2;
/// A bus leaving a bay (or its start) runs about this far straight ahead before it is turned
/// onto its leg; at a crawl its lock swings it only a few metres aside in that run.
constexpr float kWayOutLength = 40;
constexpr float kWayOutClearance = kBusHalfWidth + 1;
constexpr float kDegToRad = 3.14159265f / 180;

// Keeps references to the level and the world, so both must outlive it. Run hands the list away,
// so an object serves for a single run.
class LevelCheck {
 public:
  LevelCheck(const LevelData& level, const WorldData& world) : level_(level), world_(world) {}

  // Counts come first, so a caller that shows only the first problem names the wrong length rather
  // than an effect of it.
  std::vector<std::string> Run() {
    CheckCounts();
    CheckTraffic();
    CheckPlacesInsidePlayArea();
    CheckLegs();
    CheckWaysOut();
    CheckWaitingPlaces();
    return std::move(problems_);
  }

 private:
  void Problem(const std::string& entry, const std::string& text) {
    problems_.push_back(level_.file + ": " + entry + ": " + text);
  }

  // A single-stop level needs 2 stops, a two-stop level 3. Arrows and legs are compared with the
  // stops found, not the stops needed, so a level that leaves one stop out of all three lists gets
  // one message.
  void CheckCounts() {
    const size_t stops = StopsNeeded(level_.mode, level_.index);
    const std::string plan = IsSingleStopLevel(level_.mode, level_.index) ? "a single-stop level" : "a two-stop level";
    if (level_.passengers.size() != kPassengersPerLevel)
      Problem("passengers", "expected 3 passengers, found " + std::to_string(level_.passengers.size()));
    if (level_.waitingPlaces.size() < level_.passengers.size())
      Problem("waitingPlaces", "expected at least one waiting place per passenger");
    if (level_.stops.size() != stops)
      Problem("stops",
              plan + " needs " + std::to_string(stops) + " stops, found " + std::to_string(level_.stops.size()));
    if (level_.arrows.size() != level_.stops.size()) Problem("arrows", "expected one arrow per stop");
    if (level_.legs.size() != level_.stops.size()) Problem("guide", "expected one guide leg per stop");
  }

  void CheckTraffic() {
    for (size_t i = 0; i < level_.traffic.size(); ++i) {
      const TrafficLoop& loop = level_.traffic[i];
      const std::string entry = "traffic[" + std::to_string(i) + "]";
      if (loop.waypoints.size() < 2) Problem(entry + ".waypoints", "expected a loop of at least 2 waypoints");
      // The cast turns a negative index into a huge one, so one comparison refuses both ends. A
      // loop without waypoints fails here too, as 0 >= 0.
      if (static_cast<size_t>(loop.pointer) >= loop.waypoints.size())
        Problem(entry + ".pointer", "names no waypoint of the loop");
    }
    for (size_t i = 0; i < level_.stoppingZones.size(); ++i)
      if (static_cast<size_t>(level_.stoppingZones[i].mover) >= level_.traffic.size())
        Problem("stoppingZones[" + std::to_string(i) + "].mover", "names no traffic loop of the level");
  }

  void CheckLegs() {
    for (size_t k = 0; k < level_.legs.size(); ++k) {
      const auto& leg = level_.legs[k];
      const std::string entry = "guide[" + std::to_string(k) + "]";
      // Skipping such a leg keeps front() and back() below from being called on an empty list.
      if (leg.size() < 2) {
        Problem(entry, "expected at least 2 guide points");
        continue;
      }
      // A leg beyond the last stop has no stop to begin at; the count check above names it.
      if (k == 0 || k - 1 < level_.stops.size()) {
        const engine::Vec3 from = k == 0 ? level_.start.position : Stop(k - 1);
        if (GroundDistance(leg.front(), from) > kLegEndReach)
          Problem(entry, k == 0 ? "does not begin at the bus's start" : "does not begin at the stop before");
      }
      if (k < level_.stops.size() && GroundDistance(leg.back(), Stop(k)) > kLegEndReach)
        Problem(entry, "does not end at stop " + std::to_string(k));
      for (size_t p = 0; p + 1 < leg.size(); ++p)
        CheckSegment(entry + "[" + std::to_string(p) + "]", leg[p], leg[p + 1]);
    }
  }

  // The half width is passed as clearance, so a line passing 1 unit beside a box still counts as a
  // hit. Several obstacles on one segment give a problem each.
  void CheckSegment(const std::string& entry, engine::Vec3 a, engine::Vec3 b) {
    for (size_t w = 0; w < level_.water.size(); ++w)
      if (SegmentTouchesBox(a, b, level_.water[w], kBusHalfWidth))
        Problem(entry, "the route runs into water[" + std::to_string(w) + "]");
    for (size_t h = 0; h < level_.hazards.size(); ++h)
      if (SegmentTouchesBox(a, b, level_.hazards[h].box, kBusHalfWidth))
        Problem(entry, "the route runs into hazards[" + std::to_string(h) + "]");
    for (size_t n = 0; n < level_.scenery.size(); ++n)
      if (IsSolid(level_.scenery[n].kind) && SegmentTouchesBox(a, b, SolidFootprint(level_.scenery[n]), kBusHalfWidth))
        Problem(entry, "the route runs into scenery[" + std::to_string(n) + "]");
    if (level_.mode == Mode::Offroad)
      for (size_t n = 0; n < world_.offroadHills.size(); ++n)
        if (IsSolid(world_.offroadHills[n].kind) &&
            SegmentTouchesBox(a, b, SolidFootprint(world_.offroadHills[n]), kBusHalfWidth))
          Problem(entry, "the route runs into the world's offroad.hills[" + std::to_string(n) + "]");
    if (level_.mode != Mode::City) return;
    // How far the bus's centre may be from a road's centre line before its side reaches the
    // buildings: with a road of 16 and a sidewalk of 6, 8 + 6 - 2 = 12.
    const float clear = world_.cityRoadWidth / 2 + world_.citySidewalk - kBusHalfWidth;
    const float length = GroundDistance(a, b);
    // A zero-length segment still gets one test, at its first point, without dividing by zero. The
    // return limits the report to one per segment.
    for (float t = 0; t <= length; t += kSampleStep) {
      const engine::Vec3 at = engine::Vec3::Lerp(a, b, length > 0 ? t / length : 0);
      if (DistanceToRoad(world_, at) > clear) {
        Problem(entry, "the route leaves the streets and meets a building");
        return;
      }
    }
  }

  /// The bus stands facing along its bay, so the way on from a stop begins with a straight run
  /// whatever its leg does: water or a hazard there is met by everyone who drives off.
  void CheckWaysOut() {
    CheckWayOut("start", level_.start);
    // The last stop is left out because no leg sets off from it. Comparing k + 1 rather than
    // subtracting from size() keeps an empty list from wrapping round.
    for (size_t k = 0; k + 1 < level_.stops.size(); ++k) CheckWayOut(Indexed("stops", k), level_.stops[k]);
  }

  void CheckWayOut(const std::string& entry, const Pose& from) {
    // Yaw 0 faces along +z and yaw 90 along +x, so a bus at the origin with yaw 90 is tested as
    // far as (40, 0, 0).
    const engine::Vec3 ahead{std::sin(from.yaw * kDegToRad), 0, std::cos(from.yaw * kDegToRad)};
    const engine::Vec3 end = from.position + ahead * kWayOutLength;
    for (size_t w = 0; w < level_.water.size(); ++w)
      if (SegmentTouchesBox(from.position, end, level_.water[w], kWayOutClearance))
        Problem(entry, "the way out runs straight into water[" + std::to_string(w) + "]");
    for (size_t h = 0; h < level_.hazards.size(); ++h)
      if (SegmentTouchesBox(from.position, end, level_.hazards[h].box, kWayOutClearance))
        Problem(entry, "the way out runs straight into hazards[" + std::to_string(h) + "]");
  }

  void CheckWaitingPlaces() {
    const size_t count = std::min(level_.passengers.size(), level_.waitingPlaces.size());
    for (size_t i = 0; i < count; ++i) {
      // On a two-stop level, places 0 and 1 belong to stop 0 and place 2 to stop 1. If that stop
      // does not exist, the count check has already said so.
      const size_t stop = PickUpStopOf(level_.mode, level_.index, i);
      if (stop >= level_.stops.size()) continue;
      if (GroundDistance(level_.waitingPlaces[i].position, Stop(stop)) > kWaitingReach)
        Problem("waitingPlaces[" + std::to_string(i) + "]",
                "too far from stop " + std::to_string(stop) + " that picks the passenger up");
    }
  }

  /// Everything the player must reach lies inside the play area, the route with room for the bus.
  void CheckPlacesInsidePlayArea() {
    const Area& area = world_.PlayArea(level_.mode);
    // With the default city area of 254 to each side, a stop at x = 253 fails its margin of 2,
    // while a coin box there passes.
    auto check = [&](const std::string& entry, engine::Vec3 p, float margin = 0) {
      if (!area.Contains(p, margin)) Problem(entry, "outside the play area");
    };
    check("start", level_.start.position, kBusHalfWidth);
    check("driver", level_.driver.position);
    if (GroundDistance(level_.driver.position, level_.start.position) > 40) Problem("driver", "too far from the bus");
    for (size_t i = 0; i < level_.stops.size(); ++i)
      check(Indexed("stops", i), level_.stops[i].position, kBusHalfWidth);
    for (size_t i = 0; i < level_.waitingPlaces.size(); ++i)
      check(Indexed("waitingPlaces", i), level_.waitingPlaces[i].position);
    for (size_t i = 0; i < level_.coinBoxes.size(); ++i) check(Indexed("coinBoxes", i), level_.coinBoxes[i]);
    for (size_t i = 0; i < level_.checkpoints.size(); ++i)
      check(Indexed("checkpoints", i), level_.checkpoints[i].position);
    // The break leaves only the current leg, so each leg reports at most its first point outside.
    for (size_t k = 0; k < level_.legs.size(); ++k)
      for (size_t p = 0; p < level_.legs[k].size(); ++p)
        if (!area.Contains(level_.legs[k][p], kBusHalfWidth)) {
          Problem(Indexed("guide", k) + "[" + std::to_string(p) + "]", "the route leaves the play area");
          break;
        }
  }

  static std::string Indexed(std::string_view list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
  }

  // Does no range check; callers compare k with the number of stops first.
  engine::Vec3 Stop(size_t k) const { return level_.stops[k].position; }

  const LevelData& level_;
  const WorldData& world_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckLevel(const LevelData& level, const WorldData& world) {
  std::vector<std::string> problems = LevelCheck(level, world).Run();
  for (std::string& problem : CheckPlacement(level, world)) problems.push_back(std::move(problem));
  return problems;
}

std::vector<std::string> CheckContent(const std::filesystem::path& dataDir) {
  std::vector<std::string> problems;
  // Records an error if there is one and returns true when there was none.
  auto note = [&](const std::optional<std::string>& error) {
    if (error) problems.push_back(*error);
    return !error;
  };
  WorldData world;
  const bool worldRead = note(ReadWorld(dataDir, world));
  std::vector<VehicleData> vehicles;
  note(ReadVehicles(dataDir, vehicles));
  Texts texts;
  note(ReadTexts(dataDir, texts));
  MenuData menu;
  note(ReadMenu(dataDir, menu));
  for (Mode mode : {Mode::City, Mode::Offroad}) {
    for (int index = 0; index < kLevelsPerMode; ++index) {
      LevelData level;
      // The read stands first in the condition so that a level's own errors are noted even without
      // a usable world. Its checks are then skipped, as they would measure against a world that
      // may be only partly filled.
      if (!note(ReadLevel(dataDir, mode, index, level)) || !worldRead) continue;
      for (std::string& problem : CheckLevel(level, world)) problems.push_back(std::move(problem));
    }
  }
  return problems;
}

}  // namespace content
