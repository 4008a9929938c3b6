#pragma once
// The stops of the level being played, as the bus and the passengers use them: how many there
// are, which passengers to release, when to send everyone out, which stop comes next. The level
// layout implements it, so the bus and the world never include level code.

#include <cstddef>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "state/SceneSlot.h"

namespace game {

class RouteSignals : public engine::Behaviour {
 public:
  /// The layout of the level being played, or nullptr.
  static RouteSignals* Find(engine::Engine& engine) { return SceneSlot<RouteSignals>(engine).Lookup(); }

  /// Number of bays of the route, the drop-off included.
  virtual size_t StopCount() const = 0;
  /// Releases passenger `civilianNo` towards the bus.
  virtual void PassengerControlFunc(int civilianNo) = 0;
  /// Sends every passenger of the level out of the bus.
  virtual void PassengerReverseFunc() = 0;
  /// Makes stop `parkNo` the current one.
  virtual void SettingParkingPosition(int parkNo) = 0;
  /// Shows or hides the arrow over the pick-up point of `stop`; nothing for a stop without one.
  virtual void SetStopArrowActive(int stop, bool active) = 0;

 protected:
  /// Called by the implementer as it registers: this is the level's layout.
  void RegisterSignals() { SceneSlot<RouteSignals>(GetEngine()).Store(*this); }
};

}  // namespace game
