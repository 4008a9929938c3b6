/*
 * Builds the two sets the front end is staged in from simple shapes, and looks up the saved
 * choices that pick a level and a vehicle. BuildDepot takes its atmosphere from the level
 * LastLevel finds, then adds the street and the hall, while BuildGarage sets fixed light values
 * and reads no saved choice. Both hang their pieces under the `stage` they are given, so positions
 * count from the stage or from the group object in between. Each adds an Environment of its own to
 * its stage.
 */
#include "content/assembly/MenuStage.h"

#include <algorithm>
#include <string>

#include "content/looks/AtmosphereLook.h"
#include "content/looks/Models.h"
#include "content/looks/Surfaces.h"
#include "platform/render/Environment.h"
#include "platform/render/Lamp.h"
#include "state/PlayerPrefsHandler.h"

namespace content {
namespace {

using engine::Color;
using engine::MeshShape;
using engine::Vec3;

using ground::kAsphalt;
using ground::kGrass;
constexpr Color kBrick{0.62f, 0.36f, 0.28f, 1};
constexpr Color kRoofGrey{0.3f, 0.3f, 0.32f, 1};
constexpr Color kDoorGrey{0.2f, 0.22f, 0.26f, 1};
constexpr Color kDepotBlue{0.15f, 0.35f, 0.7f, 1};

/// A slab that bounds a room: seen from inside, so it never shadows the room it closes.
void Slab(SceneKit& kit, engine::Object& parent, std::string name, Vec3 centre, Vec3 size, Color color,
          std::string texture = {}) {
  kit.Mesh(std::move(name), parent, MeshShape::Box, centre, size, color, std::move(texture)).castShadows = false;
}

// Trunk and crown both scale with `height` and overlap, so no gap shows. At height 10 the trunk
// runs from 0 to 5 and the crown, centred at 7 and 6 tall, from 4 to 10, which makes `height` the
// true top of the tree.
void Tree(SceneKit& kit, engine::Object& parent, std::string name, Vec3 at, float height) {
  engine::Object& tree = kit.Make(std::move(name), &parent, at);
  kit.Mesh("Trunk", tree, MeshShape::Cylinder, {0, height * 0.25f, 0}, {0.6f, height * 0.5f, 0.6f},
           {0.45f, 0.3f, 0.18f, 1});
  kit.Mesh("Crown", tree, MeshShape::Sphere, {0, height * 0.7f, 0}, {height * 0.5f, height * 0.6f, height * 0.5f},
           {0.25f, 0.5f, 0.25f, 1});
}

/// The depot hall: brick front with three bay doors, a blue band along the top and a flat roof.
void DepotHall(SceneKit& kit, engine::Object& stage) {
  engine::Object& hall = kit.Make("Depot", &stage, {-4, 0, 26});
  // The walls are 14 deep, so their front face lies at z -7. The band and the doors reach out to
  // -7.2 and -7.15; flush with the brick they would be hidden in it or flicker against it.
  kit.Mesh("Walls", hall, MeshShape::Box, {0, 5, 0}, {44, 10, 14}, kBrick, "wall");
  kit.Mesh("Roof", hall, MeshShape::Box, {0, 10.3f, 0}, {45, 0.6f, 15}, kRoofGrey);
  Glowing(kit.Mesh("Band", hall, MeshShape::Box, {0, 8.6f, -7.1f}, {40, 1.4f, 0.2f}, kDepotBlue), 0.2f);
  for (int door = 0; door < 3; ++door) {
    // Door centres fall at x -13, 0 and 13; at 9 wide each, that leaves 4 units of brick between
    // neighbours.
    const float x = -13 + 13 * static_cast<float>(door);
    kit.Mesh("Bay door " + std::to_string(door), hall, MeshShape::Box, {x, 3.4f, -7.05f}, {9, 6.8f, 0.2f}, kDoorGrey);
    kit.Mesh("Door lines " + std::to_string(door), hall, MeshShape::Box, {x, 3.4f, -7.1f}, {9, 0.15f, 0.1f},
             {0.35f, 0.37f, 0.4f, 1});
  }
}

/// The street in front of the depot: road, kerb and pavement, a stop, lamps and trees.
void Street(SceneKit& kit, engine::Object& stage) {
  kit.Mesh("Ground", stage, MeshShape::Box, {0, -0.5f, 20}, {160, 1, 120}, kGrass, "grass");
  // The flat surfaces are stacked by a hair so that none shares a plane with the grass, whose top
  // is at 0: the yard's top is at 0.02 and the road's at 0.04. The yard spans z 6 to 20, from the
  // road's edge to just inside the hall front at 19.
  kit.Mesh("Yard", stage, MeshShape::Box, {-4, 0.01f, 13}, {50, 0.02f, 14}, kAsphalt);
  kit.Mesh("Road", stage, MeshShape::Box, {0, 0.02f, 0}, {160, 0.04f, 12}, kAsphalt, "road");
  kit.Mesh("Pavement", stage, MeshShape::Box, {0, 0.1f, -9}, {160, 0.2f, 6}, ground::kSidewalk);
  engine::Object& stop = kit.Make("Stop", &stage, {16, 0, 2}, 90);
  BuildStopLook(kit, stop);
  BuildStreetLamp(kit, stage, {-20, 0, 7}, 90);
  BuildStreetLamp(kit, stage, {9, 0, 7}, 90);
  Tree(kit, stage, "Tree 0", {-34, 0, 14}, 9);
  Tree(kit, stage, "Tree 1", {26, 0, 16}, 10);
  Tree(kit, stage, "Tree 2", {34, 0, 24}, 8);
}

}  // namespace

// Mode 1 selects the offroad list and any other value the city list. With 10 levels a stored 12
// gives index 9 and a stored -1 gives 0. The chosen list must hold at least one level, because the
// clamp needs an upper bound that is not below 0. The result refers into `content`, which has to
// outlive it.
const LevelData& LastLevel(engine::Engine& engine, const Content& content) {
  const game::PlayerPrefsHandler prefs(engine.Prefs());
  const std::vector<LevelData>& levels = prefs.SelectedMode() == 1 ? content.offroad : content.city;
  const int last = static_cast<int>(levels.size()) - 1;
  return levels[static_cast<size_t>(std::clamp(prefs.SelectedLevel(), 0, last))];
}

const VehicleData& LastVehicle(engine::Engine& engine, const Content& content, int& index) {
  const game::PlayerPrefsHandler prefs(engine.Prefs());
  // The clamped value goes back through `index`, so the caller's number matches the vehicle
  // returned even when the stored one is out of range. The vehicle list must not be empty.
  index = std::clamp(prefs.VehicleSelected(), 0, static_cast<int>(content.vehicles.size()) - 1);
  return content.vehicles[static_cast<size_t>(index)];
}

void BuildDepot(SceneKit& kit, engine::Object& stage, const Content& content) {
  ApplyAtmosphere(LastLevel(kit.GetEngine(), content).atmosphere,
                  kit.Make("Environment", &stage).AddComponent<engine::Environment>());
  Street(kit, stage);
  DepotHall(kit, stage);
}

void BuildGarage(SceneKit& kit, engine::Object& stage) {
  engine::Environment& light = kit.Make("Environment", &stage).AddComponent<engine::Environment>();
  light.timeOfDay = "day";
  // Sky and fog share one colour, so distance fades into the same grey as the background.
  light.skyTop = light.skyHorizon = light.fogColor = {0.16f, 0.17f, 0.2f, 1};
  light.ambientColor = {0.5f, 0.5f, 0.55f, 1};
  light.sunColor = {0.55f, 0.53f, 0.5f, 1};
  light.sunDirection = Vec3{-0.2f, -0.95f, 0.25f}.Normalized();
  light.fogDensity = 0.004f;
  light.lightsOn = true;
  engine::Object& garage = kit.Make("Garage", &stage);
  // Floor, walls and ceiling are 70 long but the walls stand only 30 from the middle, so the slabs
  // run past one another and the corners stay closed.
  Slab(kit, garage, "Floor", {0, -0.3f, 0}, {70, 0.4f, 70}, {0.42f, 0.43f, 0.45f, 1});
  Slab(kit, garage, "Back wall", {0, 8, 30}, {70, 16, 0.5f}, kBrick, "wall");
  Slab(kit, garage, "Front wall", {0, 8, -30}, {70, 16, 0.5f}, kBrick, "wall");
  Slab(kit, garage, "Left wall", {-30, 8, 0}, {0.5f, 16, 70}, {0.7f, 0.7f, 0.68f, 1});
  Slab(kit, garage, "Right wall", {30, 8, 0}, {0.5f, 16, 70}, {0.7f, 0.7f, 0.68f, 1});
  Slab(kit, garage, "Ceiling", {0, 16, 0}, {70, 0.4f, 70}, {0.3f, 0.3f, 0.32f, 1});
  Slab(kit, garage, "Stripe", {0, 2.2f, 29.7f}, {70, 0.8f, 0.1f}, {0.95f, 0.75f, 0.1f, 1});
  // The turntable the showroom turns the buses on: a dark disc in a bright rim.
  kit.Mesh("Turntable rim", garage, MeshShape::Cylinder, {0, -0.05f, 0}, {17, 0.2f, 17}, {0.85f, 0.7f, 0.15f, 1});
  // The disc's top is at 0.1, the rim's at 0.05 and the floor's at -0.1. The rim is one unit wider
  // across, so half a unit of it shows all round.
  kit.Mesh("Turntable", garage, MeshShape::Cylinder, {0, 0, 0}, {16, 0.2f, 16}, {0.2f, 0.21f, 0.24f, 1});
  for (int i = 0; i < 4; ++i) {
    // The remainder picks the x side and the quotient the z side: lamps 0 to 3 stand at (-10,
    // -10), (10, -10), (-10, 10) and (10, 10).
    const Vec3 at{i % 2 ? 10.0f : -10.0f, 15.6f, i / 2 ? 10.0f : -10.0f};
    Glowing(kit.Mesh("Ceiling lamp " + std::to_string(i), garage, MeshShape::Box, at, {3, 0.3f, 1.2f},
                     {1, 0.95f, 0.85f, 1}),
            0.9f);
    engine::Object& lamp = kit.Make("Lamp " + std::to_string(i), &garage, at - Vec3{0, 0.6f, 0});
    lamp.AddComponent<engine::Lamp>().range = 26;
  }
}

}  // namespace content
