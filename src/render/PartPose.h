#pragma once
// The drawn pose of an object: its transform, changed by the part motions on it (doors open,
// wheels spin and steer, legs swing, lamps switch), read from the nearest animator and vehicle
// above it.

#include "platform/core/Object.h"
#include "render/Matrix4.h"

namespace engine {
class Animator;
class MeshRenderer;
class VehicleController;
class PartMotion;
}  // namespace engine

namespace render {

/// What drives the parts below an object: the nearest running animator and vehicle on the way down.
struct PartDrivers {
  const engine::Animator* animator = nullptr;
  const engine::VehicleController* vehicle = nullptr;
  float seconds = 0;  ///< real time
};

/// The drivers of what lies below `object`: the running animator and vehicle on it, else `above`'s.
PartDrivers DriversBelow(const engine::Object& object, PartDrivers above);

/// The value a motion reads; 0 when what it reads is absent.
float MotionValue(const engine::PartMotion& motion, const PartDrivers& drivers);

/// The object's local pose with its motions applied; false when a motion hides it (and what it holds).
bool PosePart(const engine::Object& object, const PartDrivers& drivers, Matrix4& local);

/// Where a mesh is drawn: its model matrix and its scale in the world.
struct MeshPose {
  Matrix4 model;
  engine::Vec3 scale;
};

/// The pose of `mesh` on an object drawn at `world` with `scale`: the object's own, or for a placed
/// shape (`MeshRenderer::placed`) the pose a child object with the placement's local pose would
/// be drawn at, by the same arithmetic to the bit.
MeshPose PlaceMesh(const engine::MeshRenderer& mesh, const Matrix4& world, engine::Vec3 scale);

}  // namespace render
