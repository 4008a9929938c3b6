#pragma once
// What the bus and the passengers tell the level (completed, failed, a passenger seated) and the
// few objects of the level's scene they switch. The level controller implements it, so the bus
// and the world never include level code: calls go down, signals come up through here.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "state/SceneSlot.h"

namespace engine {
class Transform;
class VehicleController;
}  // namespace engine

namespace game {

/// What ended a failed run; the failed screen names it under its title.
enum class FailCause { Unknown, OutOfFuel, Water, Hazard };

class LevelSignals : public engine::Behaviour {
 public:
  /// The running level's, or nullptr when the scene has none.
  static LevelSignals* Find(engine::Engine& engine) { return SceneSlot<LevelSignals>(engine).Lookup(); }

  virtual void LevelCompleted() = 0;
  virtual void LevelFailed(FailCause cause) = 0;
  /// One more passenger sat down; how many are seated now.
  virtual int PassengerSeated() = 0;

  /// The driver's stand-in who walks into the bus.
  virtual const engine::Handle<engine::Object>& DummyDriver() const = 0;
  /// The camera that follows the bus while driving.
  virtual const engine::Handle<engine::Object>& VehicleCam() const = 0;
  /// The map camera of `mode` (0 city, 1 off-road), or nullptr.
  virtual engine::Object* MapCam(int mode) const = 0;
  /// The bay the bus drives to next, or nullptr.
  virtual engine::Transform* ParkingPoint() const = 0;
  virtual engine::VehicleController* SelectedVehicleController() const = 0;

 protected:
  /// Called by the implementer as it registers: this is the running level's.
  void RegisterSignals() { SceneSlot<LevelSignals>(GetEngine()).Store(*this); }
};

}  // namespace game
