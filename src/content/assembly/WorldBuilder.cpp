#include "content/assembly/WorldBuilder.h"

#include <string>

#include "content/data/WorldGeometry.h"
#include "content/looks/Surfaces.h"
#include "platform/render/Lamp.h"
#include "world/SI_Spinner.h"
#include "world/WaterMovement.h"

namespace content {
namespace {

using engine::MeshShape;
using engine::Vec3;

using namespace ground;
constexpr int kRoadPieces = 3;           ///< between two crossings, each longer than the road is wide
constexpr float kStreetLightReach = 11;  ///< units from a crossing's lamp head at which its light is gone

engine::Color BuildingColour(size_t n) {
  static constexpr engine::Color kPalette[] = {
      {0.75f, 0.55f, 0.45f, 1}, {0.6f, 0.65f, 0.72f, 1}, {0.85f, 0.8f, 0.65f, 1}, {0.55f, 0.5f, 0.6f, 1}};
  return kPalette[n % 4];
}

void BuildStreets(SceneKit& kit, engine::Object& city, const WorldData& world) {
  engine::Object& streets = kit.Make("Streets", &city);
  const auto lines = CityRoadLines(world);
  // Short pieces of road between the crossings and a plain square at each crossing, rather than
  // whole avenues over one another: each pixel of road is drawn once, unmarked at the crossings,
  // and a lamp lights only the few pieces round it.
  const float width = world.cityRoadWidth, length = (world.cityBlockSize - width) / kRoadPieces;
  for (size_t k = 0; k < lines.size(); ++k)
    for (size_t j = 0; j < lines.size(); ++j) {
      const std::string n = std::to_string(k) + "-" + std::to_string(j);
      kit.Mesh("Crossing " + n, streets, MeshShape::Box, {lines[k], 0.02f, lines[j]}, {width, 0.04f, width}, kAsphalt);
      for (int piece = 0; j + 1 < lines.size() && piece < kRoadPieces; ++piece) {
        const std::string m = n + "-" + std::to_string(piece);
        const float middle = lines[j] + width / 2 + length * (static_cast<float>(piece) + 0.5f);
        kit.Mesh("Road x " + m, streets, MeshShape::Box, {lines[k], 0.02f, middle}, {width, 0.04f, length}, kAsphalt,
                 "road");
        kit.Mesh("Road z " + m, streets, MeshShape::Box, {middle, 0.02f, lines[k]}, {length, 0.04f, width}, kAsphalt,
                 "road");
      }
    }
  // One raised pavement per block: a slab under its buildings and the sidewalk round it in four
  // strips, so a street light lights a strip by the road rather than the whole block.
  const float half = (world.cityBlockSize - world.cityRoadWidth) / 2, inner = half - world.citySidewalk;
  const auto sidewalks = FrameAround({-inner, -inner, inner, inner}, half);
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    for (size_t j = 0; j + 1 < lines.size(); ++j) {
      const std::string n = std::to_string(i) + "-" + std::to_string(j);
      const Vec3 centre{(lines[i] + lines[i + 1]) / 2, 0.1f, (lines[j] + lines[j + 1]) / 2};
      kit.Mesh("Pavement " + n, streets, MeshShape::Box, centre, {2 * inner, 0.2f, 2 * inner}, kSidewalk);
      for (size_t k = 0; k < sidewalks.size(); ++k)
        kit.Mesh("Sidewalk " + n + "-" + std::to_string(k), streets, MeshShape::Box, centre + sidewalks[k].position,
                 {sidewalks[k].size.x, 0.2f, sidewalks[k].size.z}, kSidewalk);
    }
}

/// A lamp at one corner of every crossing, on the pavement; when the level's lights are on the
/// renderer lights the "lamp" heads, and the nearest lamps light the street round them.
void BuildStreetLights(SceneKit& kit, engine::Object& city, const WorldData& world) {
  engine::Object& lights = kit.Make("StreetLights", &city);
  const float corner = world.cityRoadWidth / 2 + 1.5f;
  size_t n = 0;
  for (float x : CityRoadLines(world))
    for (float z : CityRoadLines(world)) {
      engine::Object& lamp = kit.Make("Lamp " + std::to_string(n++), &lights, {x + corner, 0, z + corner});
      kit.Mesh("Post", lamp, MeshShape::Cylinder, {0, 3, 0}, {0.25f, 6, 0.25f}, {0.3f, 0.3f, 0.33f, 1});
      engine::MeshRenderer& head =
          kit.Mesh("Light", lamp, MeshShape::Box, {0, 6.15f, 0}, {0.9f, 0.35f, 0.9f}, {1, 0.92f, 0.7f, 1}, "lamp");
      head.castShadows = false;
      head.GetObject().AddComponent<engine::Lamp>().range = kStreetLightReach;
    }
}

void BuildBuildings(SceneKit& kit, engine::Object& city, const WorldData& world) {
  engine::Object& block = kit.Make("Buildings", &city);
  const auto buildings = CityBuildings(world);
  for (size_t n = 0; n < buildings.size(); ++n) {
    const Box& box = buildings[n];
    engine::Object& building = kit.Make("Building " + std::to_string(n), &block, box.position);
    // The collider sits on an unscaled object so its size reads in world units.
    kit.Solid(building, {}, box.size);
    kit.Mesh("Walls", building, MeshShape::Box, {}, box.size, BuildingColour(n), "facade");
    kit.Mesh("Roof", building, MeshShape::Box, {0, box.size.y / 2 + 0.3f, 0},
             {box.size.x * 0.9f, 0.6f, box.size.z * 0.9f}, {0.3f, 0.3f, 0.32f, 1});
  }
}

/// One solid, visible piece of the edge: its collider on an unscaled object so it reads in world units.
void EdgePiece(SceneKit& kit, engine::Object& edge, size_t n, const Box& box, engine::Color colour,
               const std::string& texture) {
  engine::Object& piece = kit.Make("Edge " + std::to_string(n), &edge, box.position, box.yaw);
  kit.Solid(piece, {}, box.size);
  kit.Mesh(texture == "wall" ? "Walls" : "Ridge", piece, MeshShape::Box, {}, box.size, colour, texture);
}

/// The city ends in a ring of tall buildings standing shoulder to shoulder on a pavement,
/// with a wall behind them: no gap to drive or walk through.
void BuildCityEdge(SceneKit& kit, engine::Object& city, const WorldData& world) {
  engine::Object& edge = kit.Make("Edge", &city);
  const auto pieces = EdgeBoxes(world.cityPlayArea, world.cityBlockSize / 2, kEdgeDepth - 4, 18, 42);
  for (size_t n = 0; n < pieces.size(); ++n) EdgePiece(kit, edge, n, pieces[n], BuildingColour(n + 1), "wall");
  // The pavement they stand on, from the outer roads' kerb to the wall.
  const float kerb = world.citySidewalk;  // the play area ends a sidewalk beyond the outer roads
  const auto pavement = EdgeBoxes(Grown(world.cityPlayArea, -kerb), 1e9f, kEdgeDepth + kerb, 0.2f, 0.2f);
  for (size_t n = 0; n < pavement.size(); ++n)
    kit.Mesh("Pavement " + std::to_string(n), edge, MeshShape::Box, pavement[n].position, pavement[n].size, kSidewalk);
  const auto backstop = EdgeBoxes(Grown(world.cityPlayArea, kEdgeDepth - 4), 1e9f, 4, 6, 6);
  for (size_t n = 0; n < backstop.size(); ++n)
    EdgePiece(kit, edge, pieces.size() + n, backstop[n], {0.55f, 0.52f, 0.5f, 1}, "wall");
}

/// The open ground is closed by rock ridges of uneven height, fenced on the inside.
void BuildOffroadEdge(SceneKit& kit, engine::Object& offroad, const WorldData& world) {
  engine::Object& edge = kit.Make("Edge", &offroad);
  const auto ridges = EdgeBoxes(world.offroadPlayArea, 45, kEdgeDepth, 8, 26);
  for (size_t n = 0; n < ridges.size(); ++n) EdgePiece(kit, edge, n, ridges[n], {0.52f, 0.46f, 0.4f, 1}, "rock");
  const auto fence = EdgeBoxes(Grown(world.offroadPlayArea, -0.5f), 1e9f, 0.3f, 1.4f, 1.4f);
  for (size_t n = 0; n < fence.size(); ++n)
    kit.Mesh("Fence " + std::to_string(n), edge, MeshShape::Box, fence[n].position, fence[n].size,
             {0.55f, 0.4f, 0.25f, 1}, "fence");
}

/// A mode world's root, inactive until the level controller switches the played mode on.
engine::Object& WorldRoot(SceneKit& kit, Mode mode) {
  return kit.Make(mode == Mode::City ? "CityMode" : "OffRoadMode", nullptr, {}, 0, false);
}

}  // namespace

engine::Object& BuildUnplayedWorld(SceneKit& kit, Mode mode) { return WorldRoot(kit, mode); }

engine::Object& BuildCityWorld(SceneKit& kit, const WorldData& world) {
  engine::Object& city = WorldRoot(kit, Mode::City);
  // Grass only round the paved city: under it, every pixel of grass would be drawn and hidden.
  const auto ground = FrameAround(Grown(world.cityPlayArea, kEdgeDepth - 1), GroundHalfExtent(world, Mode::City));
  for (size_t n = 0; n < ground.size(); ++n)
    kit.Mesh("Ground " + std::to_string(n), city, MeshShape::Plane, ground[n].position,
             {ground[n].size.x, 1, ground[n].size.z}, kGrass, "grass");
  BuildStreets(kit, city, world);
  BuildBuildings(kit, city, world);
  BuildCityEdge(kit, city, world);
  BuildStreetLights(kit, city, world);
  return city;
}

engine::Object& BuildOffroadWorld(SceneKit& kit, const WorldData& world) {
  engine::Object& offroad = WorldRoot(kit, Mode::Offroad);
  kit.Mesh("Ground", offroad, MeshShape::Plane, {0, 0, 0},
           {2 * GroundHalfExtent(world, Mode::Offroad), 1, 2 * GroundHalfExtent(world, Mode::Offroad)}, kDirt, "grass");
  engine::Object& hills = kit.Make("Hills", &offroad);
  for (size_t n = 0; n < world.offroadHills.size(); ++n)
    BuildScenery(kit, hills, world.offroadHills[n], static_cast<int>(n));
  BuildOffroadEdge(kit, offroad, world);
  return offroad;
}

void BuildScenery(SceneKit& kit, engine::Object& parent, const Scenery& scenery, int number) {
  const std::string n = std::to_string(number);
  const Box& box = scenery.box;
  switch (scenery.kind) {
    case SceneryKind::Spinner: {
      engine::Object& mast = kit.Make("Sign mast " + n, &parent, {box.position.x, 0, box.position.z});
      kit.Mesh("Pole", mast, MeshShape::Cylinder, {0, box.position.y / 2, 0}, {0.5f, box.position.y, 0.5f},
               {0.4f, 0.4f, 0.45f, 1});
      engine::Object& head = kit.Make("Spinning sign " + n, &mast, {0, box.position.y, 0}, box.yaw);
      head.AddComponent<game::SI_Spinner>().m_spin = scenery.spin;
      kit.Mesh("Board", head, MeshShape::Box, {}, box.size, {0.95f, 0.45f, 0.1f, 1});
      break;
    }
    case SceneryKind::Pond: {
      engine::Object& pond = kit.Make("Pond " + n, &parent, box.position, box.yaw);
      pond.GetTransform().SetLocalScale(box.size);
      auto& surface = pond.AddComponent<engine::MeshRenderer>();
      surface.shape = MeshShape::Box;
      surface.material = {"water", {0.2f, 0.45f, 0.8f, 1}, "water", {}};
      ApplySurface(surface.material);
      pond.AddComponent<game::WaterMovement>().scrollSpeed = scenery.scroll;
      break;
    }
    case SceneryKind::Hill: {
      engine::Object& hill = kit.Make("Hill " + n, &parent, {box.position.x, 0, box.position.z}, box.yaw);
      const Box core = SolidFootprint(scenery);
      kit.Solid(hill, {0, core.size.y / 2, 0}, core.size);
      kit.Mesh("Slopes", hill, MeshShape::Cone, {0, box.size.y / 2, 0}, box.size, {0.42f, 0.5f, 0.3f, 1}, "grass");
      break;
    }
    case SceneryKind::Rock: {
      engine::Object& rock = kit.Make("Rock " + n, &parent, {box.position.x, box.size.y / 2, box.position.z}, box.yaw);
      kit.Solid(rock, {}, box.size);
      kit.Mesh("Stone", rock, MeshShape::Box, {}, box.size, {0.5f, 0.48f, 0.45f, 1}, "rock");
      break;
    }
    case SceneryKind::Tree: {
      engine::Object& tree = kit.Make("Tree " + n, &parent, {box.position.x, 0, box.position.z});
      const Box trunk = SolidFootprint(scenery);
      kit.Solid(tree, {0, trunk.size.y / 2, 0}, trunk.size);
      kit.Mesh("Trunk", tree, MeshShape::Cylinder, {0, box.size.y * 0.25f, 0}, {0.6f, box.size.y * 0.5f, 0.6f},
               {0.45f, 0.3f, 0.18f, 1});
      kit.Mesh("Crown", tree, MeshShape::Sphere, {0, box.size.y * 0.7f, 0}, {box.size.x, box.size.y * 0.6f, box.size.z},
               {0.2f, 0.5f, 0.2f, 1});
      break;
    }
  }
}

}  // namespace content
