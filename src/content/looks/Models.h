#pragma once
// The looks of the things in the game, built from primitive meshes: the buses of the showroom,
// traffic cars, people, stops, hazards, coin boxes and checkpoint arches. Moving parts carry a
// PartMotion saying what moves them, so the renderer needs to know nothing of the game.

#include "content/data/ContentData.h"
#include "content/looks/SceneKit.h"

namespace content {

/// Makes `mesh` shine by itself by `glow` (0..1), the same by day and night, and cast no shadow:
/// lamps, displays, flashes.
engine::MeshRenderer& Glowing(engine::MeshRenderer& mesh, float glow);

/// Body, windows all round, wheels that spin and steer, lamps and destination display of a bus
/// of the vehicle list; each entry of the list has a look of its own.
void BuildBusModel(SceneKit& kit, engine::Object& bus, const VehicleData& vehicle, int index);
/// The pictures the cockpit's mirrors show (the numbers of their cameras).
inline constexpr int kMirrorPictureLeft = 1, kMirrorPictureRight = 2;
/// Degrees the steering wheel turns at full lock either way (clockwise to the driver for right).
inline constexpr float kSteeringWheelTurn = 135;

/// The driver's seat of a bus, round the driver's eyes at `eye` (in the bus's frame), seen only
/// from there: dashboard, a steering wheel that turns with the steering, speedometer and fuel
/// gauge reading the bus's own, the windscreen's frame, and two mirrors showing what the cameras
/// on the bus's sides see behind. One for every bus, tinted with its colour.
void BuildCockpit(SceneKit& kit, engine::Object& bus, const VehicleData& vehicle, engine::Vec3 eye);
/// The leaves of the bus door under `door`, which carries the door's animator; they slide open
/// while its "door_open" flag is set.
void BuildDoorLeaves(SceneKit& kit, engine::Object& door);

/// A person under `figure` (the object with the walking animator, or one above it): head, body,
/// arms and legs that swing while walking and fold while seated. `look` varies hair and trousers.
void AddPerson(SceneKit& kit, engine::Object& figure, engine::Color clothes, int look);
/// The same person held seated (the driver at the wheel).
void AddSeatedPerson(SceneKit& kit, engine::Object& figure, engine::Color clothes);

/// A traffic car's body of one of a few kinds, within a 2.4 x 5 footprint.
void BuildTrafficCarBody(SceneKit& kit, engine::Object& car, int kind, engine::Color color);
/// A tyre with a hub under a wheel object that spins about its x axis.
void AddCarTyre(SceneKit& kit, engine::Object& wheel, float diameter);

/// Shelter with a bench and a sign beside the bay, and the bay painted on the road.
void BuildStopLook(SceneKit& kit, engine::Object& stop);
/// A striped barrier of the hazard's size with warning signs and a flashing lamp.
void BuildHazardLook(SceneKit& kit, engine::Object& hazard, engine::Vec3 size);
/// The coin box's pedestal ("Crate") and spinning coin ("Coin"), in that order, as its children.
void BuildCoinBoxLook(SceneKit& kit, engine::Object& box);
/// An arch over a checkpoint's gate line, under the gate object (scaled 14 x 1 x 2).
void BuildArchLook(SceneKit& kit, engine::Object& gate);
/// A lamp post whose lamp is lit at night.
void BuildStreetLamp(SceneKit& kit, engine::Object& parent, engine::Vec3 position, float yaw);

}  // namespace content
