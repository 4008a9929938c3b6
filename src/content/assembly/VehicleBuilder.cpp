/*
 * Assembles one bus from its vehicle entry: the driving parts and the solid box on the bus object,
 * then children for the door, camera, seated driver and walking paths. The vehicle's size and
 * DoorOffset place the door, seat and paths, so they shift with the length and width of the bus.
 * PlayerHandler is filled in as the parts it refers to come into being. Path events name waypoints
 * by index, which ties them to the order of the points.
 */
#include "content/assembly/VehicleBuilder.h"

#include <array>
#include <string>

#include "bus/PlayerHandler.h"
#include "content/assembly/RouteGuide.h"
#include "content/looks/Models.h"
#include "platform/anim/Animator.h"
#include "platform/path/PathMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderLayer.h"
#include "platform/render/RouteLine.h"
#include "platform/vehicle/VehicleController.h"

namespace content {
namespace {

using engine::MeshShape;
using engine::Vec3;

constexpr float kDoorFromFront = 2.5f;
constexpr float kStepOutside = 1.5f;  ///< where a walker stands before climbing in

/// A path is an object whose children are its waypoints, in order.
engine::Path& LayPath(SceneKit& kit, engine::Object& bus, std::string name, const std::vector<Vec3>& points) {
  // The holder sits at the bus's origin, so the points are given in the bus's frame and travel
  // with it.
  engine::Object& holder = kit.Make(std::move(name), &bus);
  auto& path = holder.AddComponent<engine::Path>();
  for (size_t k = 0; k < points.size(); ++k) kit.Make("Waypoint " + std::to_string(k), &holder, points[k]);
  return path;
}

}  // namespace

// The origin is at the middle of the bus on the ground, with the front towards +z. A bus 2.5 wide
// and 12 long has its door at (1.25, 0, 3.5).
Vec3 DoorOffset(const VehicleData& vehicle) { return {vehicle.size.x / 2, 0, vehicle.size.z / 2 - kDoorFromFront}; }

engine::Object& BuildBus(SceneKit& kit, const VehicleData& vehicle, int index) {
  engine::Object& bus = kit.Make("Bus " + std::to_string(index), nullptr, {}, 0, false);
  bus.SetTag("Player");
  const Vec3 size = vehicle.size;
  bus.AddComponent<engine::Rigidbody>();
  auto& drive = bus.AddComponent<engine::VehicleController>();
  drive.topSpeed = vehicle.tuning.topSpeed;
  drive.acceleration = vehicle.tuning.acceleration;
  drive.brakeDeceleration = vehicle.tuning.brakeDeceleration;
  drive.maxSteerAngle = vehicle.tuning.maxSteerAngle;
  drive.wheelBase = vehicle.tuning.wheelBase;
  drive.grip = vehicle.tuning.grip;
  drive.topSpeedSteerAngle = vehicle.tuning.topSpeedSteerAngle;
  drive.steerRate = vehicle.tuning.steerRate;
  drive.reverseTopSpeed = vehicle.tuning.reverseTopSpeed;
  drive.reverseAcceleration = vehicle.tuning.reverseAcceleration;
  drive.fuelPerUnit = vehicle.tuning.fuelPerUnit;
  // Must be set before BuildCockpit below, which is passed this same point.
  drive.cockpitOffset = {-0.7f, 2.1f, size.z / 2 - 1.3f};  // the seated driver's eyes
  drive.cockpitPitch = 8;
  bus.AddComponent<engine::MapMarker>().kind = engine::MapMarkerKind::Player;
  // Raised by half the height because the bus's origin is on the ground.
  kit.Solid(bus, {0, size.y / 2, 0}, size);
  // The outside, and the driver and the passengers in it, are not seen from the driver's seat.
  bus.AddComponent<engine::RenderLayer>().layer = engine::layer::kBody;
  BuildBusModel(kit, bus, vehicle, index);
  BuildCockpit(kit, bus, vehicle, drive.cockpitOffset);

  const Vec3 door = DoorOffset(vehicle);
  engine::Object& doorPanel = kit.Make("Door", &bus, {door.x, 0, door.z});
  doorPanel.AddComponent<engine::Animator>().SetBool("door_open", false);
  BuildDoorLeaves(kit, doorPanel);
  // The boarding trigger stands outside the door; boarding switches it off, so after that only
  // the body collider meets bays and pickups.
  engine::Object& doorTrigger =
      kit.Make(std::string(RouteGuide::kDoorTriggerName), &bus, {door.x + kStepOutside, 0, door.z});
  doorTrigger.SetTag("BusEnterPoint");
  // Relative to the door, the box reaches from 0.5 to 3.5 units outwards, so it stays clear of the
  // bus's side.
  kit.Trigger(doorTrigger, {0.5f, 1.5f, 0}, {3, 3, 3});

  engine::Object& cutCam = kit.Make("CutSceneCam", &bus, {door.x + 9, 4, door.z + 7}, 0, false);
  // The camera stands out from the door and ahead of it; the 225 degree turn points it back
  // diagonally towards the door.
  cutCam.GetTransform().SetLocalEulerAngles({15, 225, 0});
  cutCam.AddComponent<engine::Camera>().depth = 3;
  engine::Object& dummyPos = kit.Make("DummyDriverPos", &bus);
  engine::Object& seated = kit.Make("DriverSeated", &bus, {-0.7f, 0.4f, size.z / 2 - 1.4f}, 0, false);
  AddSeatedPerson(kit, seated, {0.15f, 0.25f, 0.5f, 1});

  auto& handler = bus.AddComponent<game::PlayerHandler>();
  handler.animatorDoor = doorPanel.GetComponent<engine::Animator>();
  handler.cutSceneCamEntering = &cutCam;
  handler.dummyDriverPos = &dummyPos;
  handler.dummyDriverSit = &seated;
  // Door -> step -> aisle -> row -> seat. Waypoint 0, outside, ends the exit walk; the seat sits.
  const Vec3 outside{door.x + kStepOutside, 0, door.z}, step{door.x - 0.4f, 0, door.z}, aisle{0, 0, door.z - 1};
  for (int p = 0; p < 3; ++p) {
    // Rows lie 3, 4.6 and 6.2 units behind the door, and the side alternates: passengers 0 and 2
    // sit at x -0.8, passenger 1 at 0.8.
    const float row = door.z - 3 - 1.6f * p;
    const float side = p % 2 == 0 ? -0.8f : 0.8f;
    engine::Path& path =
        LayPath(kit, bus, "PassengerPath " + std::to_string(p), {outside, step, aisle, {0, 0, row}, {side, 0, row}});
    // Indices 0 and 4 are the first and last of the five points above; a waypoint added before the
    // seat means raising the 4.
    path.events = {{0, "StopAndTurnArround", {}}, {4, "SitNow", {}}};
    handler.pathForPassenger.push_back(&path);
  }
  engine::Path& driverPath =
      LayPath(kit, bus, "DriverPath", {outside, step, {0, 0, door.z + 0.8f}, {-0.7f, 0, size.z / 2 - 1.4f}});
  // Four points here, so the seat is index 3. It shares its x and z with DriverSeated, so the walk
  // ends where the seated figure appears.
  driverPath.events = {{3, "SitNowDriver", {}}};
  handler.driverPath = &driverPath;
  return bus;
}

}  // namespace content
