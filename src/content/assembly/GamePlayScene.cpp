#include "content/assembly/GamePlayScene.h"

#include "bus/BusInsideControlling.h"
#include "bus/LeftJoystickPlayerController.h"
#include "bus/MouseOrbitImproved.h"
#include "content/assembly/HudBuilder.h"
#include "content/assembly/LevelBuilder.h"
#include "content/assembly/SoundBankBuilder.h"
#include "content/assembly/VehicleBuilder.h"
#include "content/assembly/WorldBuilder.h"
#include "content/looks/ClipSounds.h"
#include "content/looks/Models.h"
#include "content/looks/SceneKit.h"
#include "level/LevelControlling.h"
#include "level/StoredChoice.h"
#include "level/TripHud.h"
#include "platform/anim/Animator.h"
#include "platform/assets/AssetTable.h"
#include "platform/path/PathMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RouteLine.h"
#include "platform/vehicle/VehicleController.h"
#include "state/AudioManagerRadio.h"
#include "state/PlayerPrefsHandler.h"
#include "world/PassengerController.h"

namespace content {
namespace {

using engine::MeshShape;
using engine::Vec3;

/// How fast the driver walks: a full deflection covers moveSpeed squared units per second.
constexpr float kDriverMoveSpeed = 2.5f;

engine::Object& MapCamera(SceneKit& kit, std::string name, engine::Object& world) {
  engine::Object& camera = kit.Make(std::move(name), &world, {0, 150, 0});
  camera.GetTransform().SetLocalEulerAngles({90, 0, 0});
  auto& view = camera.AddComponent<engine::Camera>();
  view.isMap = true;
  view.mapHalfSize = 90;
  return camera;
}

void BuildRadio(SceneKit& kit, const MenuData& menu) {
  engine::Object& holder = kit.Make("AudioManagerRadio", nullptr);
  auto& radio = holder.AddComponent<game::AudioManagerRadio>();
  radio.radioMusicSourceGP = &kit.Sound("radioMusicSourceGP", holder, menu.radioTracks.front(), 120, true);
  for (const std::string& track : menu.radioTracks)
    radio.radioMusicClipGP.push_back(ClipNamed(kit.GetEngine(), track, 120));
}

struct Walkers {
  engine::Object* driver = nullptr;
  engine::Object* dummy = nullptr;
  engine::Object* robotCam = nullptr;
};

Walkers BuildWalkers(SceneKit& kit, engine::Joystick* joystick) {
  engine::Object& driver = kit.Make("Driver", nullptr);
  auto& body = driver.AddComponent<engine::Rigidbody>();
  body.freezeRotation = true;
  kit.Solid(driver, {0, 0.9f, 0}, {0.8f, 1.8f, 0.8f});
  // Child 0 holds the footsteps, child 1 the figure that is hidden at boarding.
  engine::AudioSource& steps = kit.Sound("walkingsound", driver, "footsteps", 0.6f, true);
  engine::Object& model = kit.Make("Model", &driver);
  auto& animator = model.AddComponent<engine::Animator>();
  AddPerson(kit, model, {0.15f, 0.25f, 0.5f, 1}, 1);
  driver.AddComponent<engine::MapMarker>().kind = engine::MapMarkerKind::Player;
  auto& walking = driver.AddComponent<game::LeftJoystickPlayerController>();
  walking.leftJoystick = joystick;
  walking.rotationTarget = &model.GetTransform();
  walking.animator = &animator;
  walking.walkingsound = &steps;
  walking.moveSpeed = kDriverMoveSpeed;

  engine::Object& robotCam = kit.Make("RobotCam", nullptr, {0, 4, -9});
  robotCam.AddComponent<engine::Camera>().depth = 1;
  auto& orbit = robotCam.AddComponent<game::MouseOrbitImproved>();
  orbit.target = &driver.GetTransform();
  orbit.distance = 9;
  auto& boarding = driver.AddComponent<game::BusInsideControlling>();
  boarding.robotCam = &robotCam;
  boarding.footSound = &steps.GetObject();

  engine::Object& dummy = kit.Make("DummyDriver", nullptr, {}, 0, false);
  dummy.AddComponent<game::PassengerController>();
  dummy.AddComponent<engine::PathMover>().speed = 2.5f;
  dummy.AddComponent<engine::Animator>();
  AddPerson(kit, dummy, {0.15f, 0.25f, 0.5f, 1}, 1);
  return {&driver, &dummy, &robotCam};
}

/// The bay of the current stop: the "Park" trigger sits on the very object that is moved.
engine::Object& BuildParkingPoint(SceneKit& kit) {
  engine::Object& bay = kit.Make("ParkingPoint", nullptr, {}, 0, false);
  bay.SetTag("Park");
  kit.Trigger(bay, {0, 2, 0}, {7, 4, 14});
  kit.Mesh("BayMarking", bay, MeshShape::Plane, {0, 0.06f, 0}, {6, 1, 13}, {1, 0.85f, 0.1f, 0.6f});
  return bay;
}

/// Which mode and level this load plays, read as the level controller will switch them on.
struct PlayedChoice {
  int mode = 0;   ///< 0 city, 1 off-road; anything else switches no world on
  int level = 0;  ///< index in the mode's level list
};

PlayedChoice ReadPlayedChoice(engine::Engine& engine) {
  const game::PlayerPrefsHandler prefs(engine.Prefs());
  return {prefs.SelectedMode(), game::PlayedLevel(prefs.SelectedLevel())};
}

/// Only the played level is built; the others are bare inactive objects of the same name, so the
/// controller's lists keep their length and what they say about each level.
void FillLevels(SceneKit& kit, engine::Object& world, const std::vector<LevelData>& levels, const LevelShared& shared,
                std::optional<int> played, std::vector<engine::Handle<engine::Object>>& container) {
  container.reserve(levels.size());
  for (const LevelData& level : levels) {
    const bool build = played && *played == level.index;
    container.push_back(build ? &BuildLevel(kit, world, level, shared) : &BuildUnplayedLevel(kit, world, level));
  }
}

}  // namespace

std::optional<std::string> BuildGamePlayScene(engine::Engine& engine, const Content& content) {
  if (content.vehicles.empty() || content.menu.radioTracks.empty()) return "GamePlay 1: no vehicles or radio tracks";
  SceneKit kit(engine);
  // The scene's own bank stays unregistered while the menu's bank lives.
  BuildSoundBank(kit);
  BuildRadio(kit, content.menu);
  HudParts hud = BuildHud(kit, content.texts.storePage);
  Walkers walkers = BuildWalkers(kit, hud.joystick);

  engine::Object& controllerObject = kit.Make("LevelController", nullptr);
  auto& controller = controllerObject.AddComponent<game::LevelControlling>();
  // A load builds the world and level it plays, not all twenty: the level screen loads the
  // scene again for every other choice.
  const PlayedChoice played = ReadPlayedChoice(engine);
  const bool cityPlayed = played.mode == 0, offroadPlayed = played.mode == 1;
  engine::Object& city = cityPlayed ? BuildCityWorld(kit, content.world) : BuildUnplayedWorld(kit, Mode::City);
  engine::Object& offroad =
      offroadPlayed ? BuildOffroadWorld(kit, content.world) : BuildUnplayedWorld(kit, Mode::Offroad);
  controller.cityMode = &city;
  controller.offRoadMode = &offroad;
  controller.citySkyBoxMat = kit.GetEngine().Assets().MaterialNamed("citySky", {0.55f, 0.75f, 0.95f, 1});
  controller.offRoadSkyBoxMat = kit.GetEngine().Assets().MaterialNamed("offRoadSky", {0.9f, 0.78f, 0.6f, 1});
  controller.mapCamCity = &MapCamera(kit, "MapCamCity", city);
  controller.mapCamOffroad = &MapCamera(kit, "MapCamOffroad", offroad);
  engine::Object& route = kit.Make("RouteLine", nullptr);
  const LevelShared shared{walkers.robotCam, &route.AddComponent<engine::RouteLine>()};
  hud.trip->routeLine = shared.routeLine;
  const auto levelIn = [&](bool modePlayed) { return modePlayed ? std::optional<int>(played.level) : std::nullopt; };
  FillLevels(kit, city, content.city, shared, levelIn(cityPlayed), controller.levelsContainerCity);
  FillLevels(kit, offroad, content.offroad, shared, levelIn(offroadPlayed), controller.levelsContainerOffroad);
  for (size_t v = 0; v < content.vehicles.size(); ++v)
    controller.playerContainer.push_back(&BuildBus(kit, content.vehicles[v], static_cast<int>(v)));
  controller.parkingPointObject = &BuildParkingPoint(kit).GetTransform();
  controller.driver = walkers.driver;
  controller.dummyDriver = walkers.dummy;
  engine::Object& vehicleCam = kit.Make("VehicleCamera", nullptr, {0, 6, -14}, 0, false);
  vehicleCam.AddComponent<engine::Camera>().depth = 2;
  vehicleCam.AddComponent<engine::DrivingCamera>();
  controller.vehicleCam = &vehicleCam;
  controller.levelsObjective = content.texts.cityObjectives;
  controller.levelsObjective.insert(controller.levelsObjective.end(), content.texts.offroadObjectives.begin(),
                                    content.texts.offroadObjectives.end());
  return std::nullopt;
}

}  // namespace content
