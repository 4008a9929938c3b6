#include "content/GamePlayScene.h"

#include "bus/BusInsideControlling.h"
#include "bus/LeftJoystickPlayerController.h"
#include "bus/MouseOrbitImproved.h"
#include "content/ClipSounds.h"
#include "content/HudBuilder.h"
#include "content/LevelBuilder.h"
#include "content/Models.h"
#include "content/SceneKit.h"
#include "content/SoundBankBuilder.h"
#include "content/VehicleBuilder.h"
#include "content/WorldBuilder.h"
#include "level/LevelControlling.h"
#include "level/TripHud.h"
#include "platform/anim/Animator.h"
#include "platform/path/PathMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RouteLine.h"
#include "platform/vehicle/VehicleController.h"
#include "state/AudioManagerRadio.h"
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
  for (const std::string& track : menu.radioTracks) radio.radioMusicClipGP.push_back(ClipNamed(track, 120));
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

void FillLevels(SceneKit& kit, engine::Object& world, const std::vector<LevelData>& levels, const LevelShared& shared,
                std::vector<engine::Handle<engine::Object>>& container) {
  for (const LevelData& level : levels) container.push_back(&BuildLevel(kit, world, level, shared));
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
  engine::Object& city = BuildCityWorld(kit, content.world);
  engine::Object& offroad = BuildOffroadWorld(kit, content.world);
  controller.cityMode = &city;
  controller.offRoadMode = &offroad;
  controller.citySkyBoxMat = engine::Material::Named("citySky", {0.55f, 0.75f, 0.95f, 1});
  controller.offRoadSkyBoxMat = engine::Material::Named("offRoadSky", {0.9f, 0.78f, 0.6f, 1});
  controller.mapCamCity = &MapCamera(kit, "MapCamCity", city);
  controller.mapCamOffroad = &MapCamera(kit, "MapCamOffroad", offroad);
  engine::Object& route = kit.Make("RouteLine", nullptr);
  const LevelShared shared{walkers.robotCam, &route.AddComponent<engine::RouteLine>()};
  hud.trip->routeLine = shared.routeLine;
  FillLevels(kit, city, content.city, shared, controller.levelsContainerCity);
  FillLevels(kit, offroad, content.offroad, shared, controller.levelsContainerOffroad);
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
