/*
 * Works out where a moving part stands this frame. DriversBelow passes the nearest running
 * animator and vehicle down the object tree, MotionValue reads a motion's input from them, and
 * PosePart applies an object's motions to its resting pose. PlaceMesh then adds a mesh's own
 * placement within its object.
 */
#include "render/PartPose.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/PartMotion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

namespace render {

namespace {

using engine::PartMotion;
constexpr float kTwoPi = 6.2831853f;

// Both ends count as inside; a value that is not a number is outside.
bool Within(const PartMotion& motion, float value) { return value >= motion.low && value <= motion.high; }

}  // namespace

// Works on its own copy, so siblings keep the parent's drivers. A component that is not running
// leaves the inherited one in force.
PartDrivers DriversBelow(const engine::Object& object, PartDrivers above) {
  if (const auto* animator = object.GetComponent<engine::Animator>(); animator && animator->Running())
    above.animator = animator;
  if (const auto* vehicle = object.GetComponent<engine::VehicleController>(); vehicle && vehicle->Running())
    above.vehicle = vehicle;
  return above;
}

// A missing driver reads as 0, so the part behaves as if its vehicle stood still.
float MotionValue(const PartMotion& motion, const PartDrivers& drivers) {
  const engine::VehicleController* vehicle = drivers.vehicle;
  switch (motion.source) {
    case PartMotion::Source::Parameter:
      return drivers.animator ? drivers.animator->GetFloat(motion.parameter) : 0;
    case PartMotion::Source::Speed:
      return vehicle ? vehicle->ForwardSpeed() : 0;
    case PartMotion::Source::Steer:
      return vehicle ? vehicle->Steer() : 0;
    case PartMotion::Source::Braking:
      return vehicle && vehicle->Braking() ? 1 : 0;
    case PartMotion::Source::Odometer:
      return vehicle ? vehicle->Odometer() : 0;
    case PartMotion::Source::Fuel:
      return vehicle ? vehicle->fuel : 0;
    case PartMotion::Source::Time:
      return drivers.seconds;
  }
  return 0;
}

// Motions add up in component order, starting afresh from the transform, which is not changed. On
// false the part is hidden and `local` is left as it was.
bool PosePart(const engine::Object& object, const PartDrivers& drivers, Matrix4& local) {
  const engine::Transform& transform = object.GetTransform();
  engine::Vec3 position = transform.LocalPosition();
  engine::Quat rotation = transform.LocalRotation();
  for (const auto& component : object.Components()) {
    const auto* motion = dynamic_cast<const PartMotion*>(component.get());
    if (!motion || !motion->Running()) continue;
    float value = MotionValue(*motion, drivers);
    switch (motion->effect) {
      case PartMotion::Effect::Slide:
        // Moves along the parent's axes, whatever turns came before.
        position = position + motion->axis * (motion->amount * value);
        break;
      case PartMotion::Effect::Turn:
      case PartMotion::Effect::Spin:
        // Whole turns are dropped, 725 degrees becoming 5, so a long odometer reading does not
        // reach the rotation as a huge angle.
        rotation = rotation * engine::Quat::AngleAxis(std::fmod(motion->amount * value, 360.0f), motion->axis);
        break;
      case PartMotion::Effect::Swing:
        if (Within(*motion, value)) {
          // With amount 30, rate 0.5 and phase 0 the part peaks at 30 degrees after half a second.
          // Outside the range it adds no turn.
          float angle = motion->amount * std::sin(kTwoPi * motion->rate * drivers.seconds + motion->phase);
          rotation = rotation * engine::Quat::AngleAxis(angle, motion->axis);
        }
        break;
      case PartMotion::Effect::Dial: {
        // Backwards shows on a speedometer as forwards does; the needle stops at the dial's ends.
        const float shown = std::fabs(value);
        // With range 0 to 100 and amount 2, a value of -120 is held at 100 and turns the needle
        // 200 degrees. An infinite or undefined value rests at the low end.
        const float held = std::isfinite(shown) ? std::min(std::max(shown, motion->low), motion->high) : motion->low;
        rotation = rotation * engine::Quat::AngleAxis(motion->amount * held, motion->axis);
        break;
      }
      case PartMotion::Effect::Show:
        if (!Within(*motion, value)) return false;
        break;
      case PartMotion::Effect::Blink:
        // Shown for the first half of each cycle: at rate 2, a quarter second on, then a quarter
        // off.
        if (!Within(*motion, value) || std::fmod(drivers.seconds * motion->rate, 1.0f) >= 0.5f) return false;
        break;
    }
  }
  local = Matrix4::Pose(position, rotation, transform.LocalScale());
  return true;
}

// The placement acts inside the object's frame, before `world`, and its scale multiplies the
// object's axis by axis.
MeshPose PlaceMesh(const engine::MeshRenderer& mesh, const Matrix4& world, engine::Vec3 scale) {
  if (!mesh.placed) return {world, scale};
  const engine::MeshRenderer::Placement& at = mesh.placement;
  return {world * Matrix4::Pose(at.position, at.rotation, at.scale), scale.Scaled(at.scale)};
}

}  // namespace render
