/*
 * Turns the data of one level into a tree of objects under a root that starts switched off. A
 * layout component on the root collects the places, passengers, stops and arrows in the order of
 * the data, while pickups, water, hazards, traffic and scenery are only hung in the tree. The
 * guide, marking and staging components come last, because they take over stop markers collected
 * on the way. A level that is not to be played gets the bare root alone.
 */
#include "content/assembly/LevelBuilder.h"

#include <array>
#include <cmath>
#include <string>

#include "bus/LevelFailed.h"
#include "content/assembly/LevelStaging.h"
#include "content/assembly/RouteGuide.h"
#include "content/assembly/RouteMarking.h"
#include "content/assembly/WorldBuilder.h"
#include "content/data/WorldGeometry.h"
#include "content/looks/AtmosphereLook.h"
#include "content/looks/Models.h"
#include "content/looks/Surfaces.h"
#include "level/LevelWiseControllingCity.h"
#include "platform/anim/Animator.h"
#include "platform/core/FloatMath.h"
#include "platform/path/PathMover.h"
#include "platform/render/Environment.h"
#include "world/GizmosWayPointShower.h"
#include "world/HeliFanRotation.h"
#include "world/PassengerController.h"
#include "world/RandomArrow.h"
#include "world/StoppingPointHandler.h"
#include "world/WaterMovement.h"
#include "world/WayPointHandler.h"
#include "world/WayPointTraffic.h"

namespace content {
namespace {

using engine::MeshShape;
using engine::Vec3;

/// Road arrows along a leg: one every this many units, none this close to either end.
constexpr float kArrowSpacing = 24;
// Applied at both ends, so a leg shorter than twice this gets no arrow.
constexpr float kArrowClearOfEnds = 12;
constexpr float kTrackWidth = 8;
constexpr engine::Color kArrowColour{1, 0.85f, 0.1f, 0.9f};
constexpr engine::Color kTrackColour{0.5f, 0.38f, 0.24f, 1};
constexpr engine::Color kStopMarkColour{1, 0.3f, 0.2f, 1};

// Heading in degrees on the ground plane, measured from the z axis towards the x axis: going
// straight along +z gives 0, along +x gives 90. Height is ignored.
float YawAlong(Vec3 from, Vec3 to) { return engine::Atan2(to.x - from.x, to.z - from.z) * 57.2957795f; }

// Callers pass their loop index, so the numbers in object names count from 0.
std::string Numbered(std::string_view name, size_t n) { return std::string(name) + " " + std::to_string(n); }

// Turns a pose into an empty object, so that other components can hold its transform as a place.
engine::Object& Marker(SceneKit& kit, std::string name, engine::Object& parent, const Pose& pose) {
  return kit.Make(std::move(name), &parent, pose.position, pose.yaw);
}

// Shared by played and unplayed levels, so both get the same kind of name and start switched off.
// It sits at the world's origin without a turn, which lets the level's positions be used unchanged
// for its children.
engine::Object& LevelRoot(SceneKit& kit, engine::Object& world, const LevelData& level) {
  return kit.Make((level.mode == Mode::City ? "City Level " : "Offroad Level ") + std::to_string(level.index), &world,
                  {}, 0, false);
}

// Keeps references to the level data and the shared parts, so both must outlive the build.
class LevelAssembly {
 public:
  LevelAssembly(SceneKit& kit, engine::Object& world, const LevelData& level, const LevelShared& shared)
      : kit_(kit), level_(level), shared_(shared), root_(LevelRoot(kit, world, level)) {}

  // The layout component is added first because the passenger and stop steps append to its lists.
  // AddGuide must stay after BuildStops, whose markers it passes on.
  engine::Object& Build() {
    auto& layout = root_.AddComponent<game::LevelWiseControllingCity>();
    layout.startPos = &Marker(kit_, "StartPos", root_, level_.start).GetTransform();
    layout.driverPos = &Marker(kit_, "DriverPos", root_, level_.driver).GetTransform();
    BuildPassengers(layout);
    BuildStops(layout);
    BuildPickups();
    BuildWater();
    BuildHazards();
    BuildTraffic();
    BuildEnvironment();
    // City levels get no dirt tracks, though the guide legs exist for both modes.
    if (level_.mode == Mode::Offroad) BuildTracks();
    engine::Object& scenery = kit_.Make("Scenery", &root_);
    for (size_t n = 0; n < level_.scenery.size(); ++n)
      BuildScenery(kit_, scenery, level_.scenery[n], static_cast<int>(n));
    AddGuide();
    return root_;
  }

 private:
  // Fills two separate lists, waiting places and people, each in data order. Their lengths are not
  // compared here.
  void BuildPassengers(game::LevelWiseControllingCity& layout) {
    engine::Object& places = kit_.Make("WaitingPlaces", &root_);
    for (size_t i = 0; i < level_.waitingPlaces.size(); ++i)
      layout.passengerPickPos.push_back(
          &Marker(kit_, Numbered("WaitingPlace", i), places, level_.waitingPlaces[i]).GetTransform());
    engine::Object& passengers = kit_.Make("Passengers", &root_);
    for (size_t i = 0; i < level_.passengers.size(); ++i) {
      // Placed at the origin and switched off: the place to stand comes from the waiting places in
      // the layout, not from here.
      engine::Object& person = kit_.Make(level_.passengers[i].name, &passengers, {}, 0, false);
      auto& walker = person.AddComponent<game::PassengerController>();
      walker.civilianParent = &passengers.GetTransform();
      walker.SetEnabled(false);  // dispatch is what switches it on
      person.AddComponent<engine::PathMover>().speed = 3;
      person.AddComponent<engine::Animator>();
      // The number is shifted by the level, so the same slot differs between levels: passenger 0
      // gets 2 in level 2 and 3 in level 3.
      AddPerson(kit_, person, level_.passengers[i].color, static_cast<int>(i + level_.index));
      layout.civilainsToPick.push_back(&person);
    }
  }

  // The index of a stop is its identity: the parking places, the map markers and their order
  // number all follow it, so the loop must keep the order of the data.
  void BuildStops(game::LevelWiseControllingCity& layout) {
    engine::Object& stops = kit_.Make("Stops", &root_);
    for (size_t k = 0; k < level_.stops.size(); ++k) {
      engine::Object& stop = Marker(kit_, Numbered("Stop", k), stops, level_.stops[k]);
      BuildStopLook(kit_, stop);
      layout.vehicleParkPos.push_back(&stop.GetTransform());
      auto& mark = stop.AddComponent<engine::MapMarker>();
      mark.color = kStopMarkColour;
      mark.order = static_cast<int>(k);
      // Kept until AddGuide hands the list to the route marking.
      stopMarkers_.push_back(&mark);
    }
    engine::Object& arrows = kit_.Make("Arrows", &root_);
    for (size_t k = 0; k < level_.arrows.size(); ++k) {
      engine::Object& arrow = kit_.Make(Numbered("Arrow", k), &arrows, level_.arrows[k], 0, false);
      // The arrow picture points up its object's y axis: turned over, it points down at the stop.
      engine::Object& sign = kit_.Make("Sign", &arrow);
      sign.GetTransform().SetLocalEulerAngles({0, 0, 180});
      auto& sprite = sign.AddComponent<engine::SpriteRenderer>();
      sprite.sprite = "arrow-down";
      sprite.color = {1, 0.85f, 0.1f, 1};
      // Sits on the outer object and is pointed at the sign, so the half turn stays on the child
      // and the arrow itself remains unturned.
      auto& changer = arrow.AddComponent<game::RandomArrow>();
      changer.randomImages = {"arrow-down", "arrow-down-bright", "arrow-down-pulse"};
      changer.randomImage = &sign;
      layout.arrowsPickPointWise.push_back(&arrow);
    }
  }

  // Coin boxes and checkpoint gates are each a tagged trigger with a child, switched off at first,
  // that holds the sign of having been taken or passed.
  void BuildPickups() {
    engine::Object& coins = kit_.Make("CoinBoxes", &root_);
    for (size_t i = 0; i < level_.coinBoxes.size(); ++i) {
      engine::Object& box = kit_.Make(Numbered("CoinBox", i), &coins, level_.coinBoxes[i]);
      box.SetTag("CoinBox");
      kit_.Trigger(box, {}, {5, 4, 5});
      engine::Object& sparkle = kit_.Make("Collected", &box, {0, 1, 0}, 0, false);
      // Lit like the world, the flash would be a dark ball at night.
      Glowing(kit_.Mesh("Sparkle", sparkle, MeshShape::Sphere, {}, {2, 2, 2}, {1, 0.95f, 0.4f, 0.6f}), 1);
      BuildCoinBoxLook(kit_, box);
    }
    engine::Object& checks = kit_.Make("CheckPoints", &root_);
    for (size_t i = 0; i < level_.checkpoints.size(); ++i) {
      // Scaled gate line on the ground: the renderer on this object is the one switched off when passed.
      engine::Object& gate = Marker(kit_, Numbered("CheckPoint", i), checks, level_.checkpoints[i]);
      gate.SetTag("CheckPoint");
      // Stretches everything below it too, so the trigger and the children are given in the gate's
      // scaled units.
      gate.GetTransform().SetLocalScale({14, 1, 2});
      auto& stripe = gate.AddComponent<engine::MeshRenderer>();
      stripe.shape = MeshShape::Plane;
      stripe.material = {"checkpoint", {0.2f, 0.8f, 1, 0.8f}, "checker", {}};
      ApplySurface(stripe.material);
      // With the scale of 14, 1, 2 this comes out 14 wide, 6 high and 2 deep, reaching from the
      // ground up to 6.
      kit_.Trigger(gate, {0, 3, 0}, {1, 6, 1});
      engine::Object& passed = kit_.Make("Passed", &gate, {0, 0, 0}, 0, false);
      // Cancels the gate's scale, 14 * 1/14 and 2 * 0.5 both giving 1, so the flag keeps its true
      // proportions and stands 7 units to the side, at the end of the trigger.
      passed.GetTransform().SetLocalScale({1.0f / 14, 1, 0.5f});
      kit_.Mesh("Flag", passed, MeshShape::Box, {7, 2, 0}, {0.3f, 4, 0.3f}, {0.2f, 0.9f, 0.3f, 1});
      BuildArchLook(kit_, gate);
    }
  }

  void BuildWater() {
    engine::Object& water = kit_.Make("Water", &root_);
    for (size_t i = 0; i < level_.water.size(); ++i) {
      const Box& box = level_.water[i];
      engine::Object& pond = kit_.Make(Numbered("Water", i), &water, box.position, box.yaw);
      pond.SetTag("Water");
      // The box's size goes into the scale, and the mesh and trigger stay at unit size.
      pond.GetTransform().SetLocalScale(box.size);
      auto& surface = pond.AddComponent<engine::MeshRenderer>();
      surface.shape = MeshShape::Box;
      surface.material = {"water", {0.2f, 0.45f, 0.8f, 1}, "water", {}};
      ApplySurface(surface.material);
      pond.AddComponent<game::WaterMovement>();
      // Passing the box's size here as well would apply it twice: a pond 20 wide would get a
      // trigger 400 wide.
      kit_.Trigger(pond, {}, {1, 1, 1});
    }
  }

  // Both kinds carry the failing component; the data decides whether the bus can pass into the box
  // or is stopped by it. No scale is set, so the full size goes to the collider and the look.
  void BuildHazards() {
    engine::Object& hazards = kit_.Make("Hazards", &root_);
    for (size_t i = 0; i < level_.hazards.size(); ++i) {
      const Hazard& hazard = level_.hazards[i];
      engine::Object& barrier = kit_.Make(Numbered("Hazard", i), &hazards, hazard.box.position, hazard.box.yaw);
      barrier.AddComponent<game::LevelFailed>();
      if (hazard.trigger)
        kit_.Trigger(barrier, {}, hazard.box.size);
      else
        kit_.Solid(barrier, {}, hazard.box.size);
      BuildHazardLook(kit_, barrier, hazard.box.size);
    }
  }

  void BuildTraffic() {
    engine::Object& traffic = kit_.Make("Traffic", &root_);
    // Before the cars: each finds it as it first runs.
    traffic.AddComponent<game::WayPointTraffic>();
    // Runs in step with the wheel lists below: entry n of both belongs to traffic loop n, which is
    // how a stopping zone finds its car.
    std::vector<game::WayPointHandler*> movers;
    std::vector<std::vector<engine::Handle<game::HeliFanRotation>>> wheels;
    for (size_t n = 0; n < level_.traffic.size(); ++n) {
      const TrafficLoop& loop = level_.traffic[n];
      engine::Object& container = kit_.Make(Numbered("Waypoints", n), &traffic);
      container.AddComponent<game::GizmosWayPointShower>().GizmosColor = loop.color;
      // The order of the children is the order of the route, so the points are made strictly in
      // sequence.
      for (size_t k = 0; k < loop.waypoints.size(); ++k) kit_.Make(Numbered("WP", k), &container, loop.waypoints[k]);
      engine::Object& car = kit_.Make(Numbered("TrafficCar", n), &traffic);
      auto& mover = car.AddComponent<game::WayPointHandler>();
      mover.WayPoints = &container.GetTransform();
      mover.MoveSpeed = loop.speed;
      mover.pointer = loop.pointer;
      // Solid: the bus is stopped by a car as by a wall, and the car waits while the bus is in its way.
      kit_.Solid(car, {0, 1.2f, 0}, {2.4f, 2.4f, 5});
      BuildTrafficCarBody(kit_, car, static_cast<int>(n + level_.index), loop.color);
      // Added for every car before its wheels are made, which keeps the two lists equally long.
      wheels.emplace_back();
      static constexpr std::array<Vec3, 4> kWheelAt{
          {{-1.2f, 0.45f, 1.6f}, {1.2f, 0.45f, 1.6f}, {-1.2f, 0.45f, -1.6f}, {1.2f, 0.45f, -1.6f}}};
      for (size_t w = 0; w < kWheelAt.size(); ++w) {
        engine::Object& wheel = kit_.Make(Numbered("Wheel", w), &car, kWheelAt[w]);
        auto& spinner = wheel.AddComponent<game::HeliFanRotation>();
        spinner.HeliAxisToRotate = game::HeliFanRotation::Axis::X;
        spinner.Speed = 720;
        wheels.back().push_back(&spinner);
        AddCarTyre(kit_, wheel, 0.9f);
      }
      movers.push_back(&mover);
    }
    engine::Object& zones = kit_.Make("StoppingZones", &root_);
    for (size_t i = 0; i < level_.stoppingZones.size(); ++i) {
      const StoppingZone& zone = level_.stoppingZones[i];
      engine::Object& area = kit_.Make(Numbered("StoppingZone", i), &zones, zone.box.position, zone.box.yaw);
      kit_.Trigger(area, {}, zone.box.size);
      auto& handler = area.AddComponent<game::StoppingPointHandler>();
      // The cast also catches negative numbers, which become huge. With three cars, -1 and 3 are
      // both refused, and the zone then keeps its trigger but no car. One check serves both lists
      // because they have the same length.
      if (static_cast<size_t>(zone.mover) < movers.size()) {  // the content check reports a stray mover index
        handler.wph = movers[zone.mover];
        handler.wheelRot = wheels[zone.mover];
      }
    }
  }

  // Hung under the level's root, so the atmosphere is switched together with its level.
  void BuildEnvironment() {
    engine::Object& holder = kit_.Make("Environment", &root_);
    ApplyAtmosphere(level_.atmosphere, holder.AddComponent<engine::Environment>());
  }

  /// Dirt laid along the guide legs: the tracks the off-road route follows.
  void BuildTracks() {
    engine::Object& tracks = kit_.Make("Tracks", &root_);
    // Counts across the legs, not within one, so the piece names stay unique.
    size_t n = 0;
    for (const auto& leg : level_.legs)
      for (size_t p = 0; p + 1 < leg.size(); ++p) {
        const Vec3 a = leg[p], b = leg[p + 1];
        const float length = GroundDistance(a, b);
        // Points that nearly coincide give no dependable heading, and the overlap of the
        // neighbouring pieces covers the gap.
        if (length < 0.5f) continue;
        // A little longer than the segment, so the pieces overlap at the bends.
        engine::Object& piece =
            kit_.Make(Numbered("Track", n++), &tracks, {(a.x + b.x) / 2, 0.03f, (a.z + b.z) / 2}, YawAlong(a, b));
        // The extra is 8 * 0.6 = 4.8, half of it beyond each end: a segment of 20 gets a piece of
        // 24.8.
        piece.GetTransform().SetLocalScale({kTrackWidth, 0.04f, length + kTrackWidth * 0.6f});
        auto& look = piece.AddComponent<engine::MeshRenderer>();
        look.shape = MeshShape::Box;
        look.material = {"dirt-track", kTrackColour, "dirt-track", {}};
        ApplySurface(look.material);
        look.castShadows = false;
      }
  }

  /// Arrows on the ground along each leg, pointing the way; the marking shows one leg's at a time.
  engine::Object& BuildRoadArrows(std::vector<engine::Handle<engine::Object>>& groups) {
    engine::Object& arrows = kit_.Make("RoadArrows", &root_);
    for (size_t k = 0; k < level_.legs.size(); ++k) {
      engine::Object& group = kit_.Make(Numbered("Leg", k), &arrows, {}, 0, false);
      // Added even when the leg turns out too short for arrows, so the index of a group stays the
      // index of its leg.
      groups.push_back(&group);
      const auto& leg = level_.legs[k];
      // Both are distances from the start of the leg: what the finished segments cover, and where
      // the next arrow is due. The second is not reset at a bend, so the spacing runs on round
      // corners.
      float along = 0, next = kArrowClearOfEnds;
      float total = 0;
      for (size_t p = 0; p + 1 < leg.size(); ++p) total += GroundDistance(leg[p], leg[p + 1]);
      size_t n = 0;
      for (size_t p = 0; p + 1 < leg.size(); ++p) {
        const float length = GroundDistance(leg[p], leg[p + 1]);
        // A leg of 60 gets arrows at 12 and 36; the next, at 60, lies beyond the limit of 48. If
        // it consists of two segments of 30, the second arrow falls in the second one, at (36 -
        // 30) / 30 = 0.2 of its length.
        for (; next <= along + length && next <= total - kArrowClearOfEnds; next += kArrowSpacing) {
          const Vec3 at = Vec3::Lerp(leg[p], leg[p + 1], length > 0 ? (next - along) / length : 0);
          // The height of 0.07 keeps the arrow above the dirt track, whose top lies at 0.03 + 0.02
          // = 0.05, so the two surfaces do not flicker through each other.
          engine::Object& arrow =
              kit_.Make(Numbered("RoadArrow", n++), &group, {at.x, 0.07f, at.z}, YawAlong(leg[p], leg[p + 1]));
          arrow.GetTransform().SetLocalScale({2.5f, 1, 5});
          auto& look = arrow.AddComponent<engine::MeshRenderer>();
          look.shape = MeshShape::Plane;
          look.material = {"road-arrow", kArrowColour, "road-arrow", {}};
          ApplySurface(look.material);
          look.castShadows = false;
        }
        along += length;
      }
    }
    return arrows;
  }

  // Gives the route components what they need from the data, the shared parts and the earlier
  // steps. The arrow groups are built straight into the marking's own list.
  void AddGuide() {
    auto& guide = root_.AddComponent<RouteGuide>();
    guide.legs = level_.legs;
    for (const Pose& stop : level_.stops) guide.stops.push_back(stop.position);
    guide.driverStart = level_.driver.position;
    guide.busStart = level_.start.position;
    auto& marking = root_.AddComponent<RouteMarking>();
    marking.routeLine = shared_.routeLine;
    BuildRoadArrows(marking.arrowGroups);
    marking.stopMarkers = stopMarkers_;
    auto& staging = root_.AddComponent<LevelStaging>();
    staging.walkingCamera = shared_.walkingCamera;
    staging.driverYaw = level_.driver.yaw;
  }

  SceneKit& kit_;
  const LevelData& level_;
  const LevelShared& shared_;
  engine::Object& root_;
  // Filled by BuildStops in stop order and empty before it has run.
  std::vector<engine::Handle<engine::MapMarker>> stopMarkers_;
};

}  // namespace

// The returned root is still switched off; showing the level is left to the caller's side.
engine::Object& BuildLevel(SceneKit& kit, engine::Object& world, const LevelData& level, const LevelShared& shared) {
  return LevelAssembly(kit, world, level, shared).Build();
}

// Leaves out the layout component along with everything else, so code that walks the level roots
// must expect some without one.
engine::Object& BuildUnplayedLevel(SceneKit& kit, engine::Object& world, const LevelData& level) {
  return LevelRoot(kit, world, level);
}

}  // namespace content
