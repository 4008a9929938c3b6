#pragma once
// Everything authored under data/, as the scene builders and the content check read it.

#include <array>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"

namespace content {

/// A place and a heading on the ground (yaw in degrees about the vertical axis).
struct Pose {
  engine::Vec3 position;
  float yaw = 0;
};

/// An upright box on the ground: centre, full size, yaw.
struct Box {
  engine::Vec3 position;
  engine::Vec3 size{1, 1, 1};
  float yaw = 0;
};

struct Passenger {
  std::string name;
  engine::Color color;
};

/// A roadside vehicle that circles its loop of waypoints.
struct TrafficLoop {
  std::vector<engine::Vec3> waypoints;
  float speed = 8;  ///< units per second
  int pointer = 0;  ///< waypoint it starts on
  engine::Color color;
};

/// A trigger volume that halts one traffic loop while the bus is inside.
struct StoppingZone {
  int mover = 0;  ///< index into the level's traffic loops
  Box box;
};

struct Hazard {
  Box box;
  bool trigger = true;  ///< without a trigger it fails the level only when an "Items" object hits it
};

enum class SceneryKind { Spinner, Pond, Hill, Tree, Rock };

struct Scenery {
  SceneryKind kind = SceneryKind::Tree;
  Box box;
  engine::Vec3 spin;    ///< degrees per second about the local axes (spinners)
  float scroll = 0.5f;  ///< texture scroll rate (ponds)
};

/// Rocks, hills and tree trunks stand in the way; spinners and ponds are looks only.
inline bool IsSolid(SceneryKind kind) {
  return kind == SceneryKind::Rock || kind == SceneryKind::Hill || kind == SceneryKind::Tree;
}
/// The ground a solid piece of scenery blocks (a hill's steep middle, a tree's trunk).
inline Box SolidFootprint(const Scenery& scenery) {
  Box box = scenery.box;
  if (scenery.kind == SceneryKind::Hill) box.size = {box.size.x * 0.6f, box.size.y, box.size.z * 0.6f};
  if (scenery.kind == SceneryKind::Tree) box.size = {0.8f, box.size.y * 0.5f, 0.8f};
  return box;
}

enum class TimeOfDay { Dawn, Day, Dusk, Night };
enum class Weather { Clear, Fog, Rain };

/// The light and weather a level is played in; the sky colours default to the time of day's.
struct Atmosphere {
  TimeOfDay timeOfDay = TimeOfDay::Day;
  Weather weather = Weather::Clear;
  bool customSky = false;
  engine::Color skyTop, skyHorizon;
};

/// A rectangle on the ground (x and z), world units.
struct Area {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  bool Contains(engine::Vec3 p, float margin = 0) const {
    return p.x >= minX + margin && p.x <= maxX - margin && p.z >= minZ + margin && p.z <= maxZ - margin;
  }
};

enum class Mode { City = 0, Offroad = 1 };

struct LevelData {
  std::string file;  ///< e.g. "data/levels/city-3.json", for messages
  Mode mode = Mode::City;
  int index = 0;
  Pose start;   ///< the bus
  Pose driver;  ///< the walking driver
  std::vector<Passenger> passengers;
  std::vector<Pose> waitingPlaces;
  std::vector<Pose> stops;
  std::vector<engine::Vec3> arrows;
  std::vector<engine::Vec3> coinBoxes;
  std::vector<Pose> checkpoints;
  std::vector<Box> water;
  std::vector<Hazard> hazards;
  std::vector<TrafficLoop> traffic;
  std::vector<StoppingZone> stoppingZones;
  std::vector<Scenery> scenery;
  Atmosphere atmosphere;
  /// Guide points for the built-in driver: leg 0 from the start to stop 0, leg k from stop k-1 to stop k.
  std::vector<std::vector<engine::Vec3>> legs;
};

struct SpecBars {
  float speed = 0, acceleration = 0, braking = 0, handling = 0;
};

struct VehicleTuning {
  float topSpeed = 18;
  float acceleration = 6;
  float brakeDeceleration = 14;
  float maxSteerAngle = 35;
  float wheelBase = 6;
  float grip = 8;
  float topSpeedSteerAngle = 8;
  float steerRate = 2.5f;
  float reverseTopSpeed = 6;
  float reverseAcceleration = 4;
  float fuelPerUnit = 0.04f;
};

struct VehicleData {
  std::string name;
  engine::Color color;
  engine::Vec3 size{3, 3.2f, 11};  ///< width, height, length
  int price = 0;
  SpecBars bars;
  VehicleTuning tuning;
};

/// The outward addresses and the per-level objective lines.
struct Texts {
  std::vector<std::string> cityObjectives;
  std::vector<std::string> offroadObjectives;
  /// What the level screen calls each level ("Old Town at dusk").
  std::vector<std::string> cityNames;
  std::vector<std::string> offroadNames;
  std::string storePage;
  std::array<std::string, 4> promotedGames;
  std::string privacyPolicy;
  std::string socialPage;
  std::string videoChannel;
  std::string levelAdCard;
};

struct MenuData {
  std::vector<std::string> promotionPictures;
  std::vector<std::string> menuTracks;
  std::vector<std::string> radioTracks;
};

/// The street grid of the city world and the open ground of the off-road world.
struct WorldData {
  int cityBlocks = 6;        ///< blocks along each axis
  float cityBlockSize = 80;  ///< distance between road centre lines
  float cityRoadWidth = 16;
  float citySidewalk = 6;   ///< from the road edge to the building line
  float offroadSize = 900;  ///< side of the square of open ground
  std::vector<Scenery> offroadHills;
  /// Where the bus and the driver may go; a solid, visible edge stands just outside.
  Area cityPlayArea{-254, -254, 254, 254};
  Area offroadPlayArea{-450, -450, 450, 450};
  const Area& PlayArea(Mode mode) const { return mode == Mode::City ? cityPlayArea : offroadPlayArea; }
};

struct Content {
  WorldData world;
  std::vector<LevelData> city;     ///< ten, index = level number
  std::vector<LevelData> offroad;  ///< ten
  std::vector<VehicleData> vehicles;
  Texts texts;
  MenuData menu;
};

inline constexpr int kLevelsPerMode = 10;
inline constexpr int kPassengersPerLevel = 3;

/// City levels 0, 3, 6, 8, 9 and off-road levels 0 to 4 pick everyone up at their first stop.
inline bool IsSingleStopLevel(Mode mode, int index) {
  if (index < 0 || index > 9) return false;
  if (mode == Mode::City) return (0x349 >> index) & 1;
  return index <= 4;
}
/// A single-stop level drives to its pick-up stop and then to its drop-off; a two-stop level has two pick-ups.
inline int StopsNeeded(Mode mode, int index) { return IsSingleStopLevel(mode, index) ? 2 : 3; }
/// The stop that picks up the passenger of waiting place `place`: the first for the first two
/// passengers (and for everyone on a single-stop level), the second for the third.
inline size_t PickUpStopOf(Mode mode, int index, size_t place) {
  return IsSingleStopLevel(mode, index) || place < 2 ? 0 : 1;
}

}  // namespace content
