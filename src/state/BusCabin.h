#pragma once
// What a passenger switches on the bus it boards: the door, the engine sound, the boarding
// camera, the seated driver and the body that is held still while people get in. The bus
// implements it, so passengers never include bus code.

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "state/SceneSlot.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace game {

class BusCabin : public engine::Behaviour {
 public:
  /// The bus of the running scene, or nullptr.
  static BusCabin* Find(engine::Engine& engine) { return SceneSlot<BusCabin>(engine).Lookup(); }

  virtual const engine::Handle<engine::Animator>& DoorAnimator() const = 0;
  virtual const engine::Handle<engine::Object>& VehicleAudio() const = 0;
  virtual const engine::Handle<engine::Object>& BoardingCam() const = 0;
  virtual const engine::Handle<engine::Object>& SeatedDriver() const = 0;
  /// The bus's own rigid body, or nullptr.
  virtual engine::Rigidbody* Body() const = 0;

 protected:
  /// Called by the implementer as it registers: this is the running scene's bus.
  void RegisterCabin() { SceneSlot<BusCabin>(GetEngine()).Store(*this); }
};

}  // namespace game
