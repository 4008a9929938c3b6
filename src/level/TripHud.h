#pragma once
// The trip read-outs over the driving view: the speedometer ("42 km/h"), the stop being driven
// to ("Stop 1/2"), the passengers seated so far ("2/3 aboard"), the next instruction along the
// way to that stop ("Turn left in 80 m") with the way still to drive ("420 m by road"); and the
// button that goes through the driving camera's views.

#include <string_view>

#include "level/RouteInstruction.h"
#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/render/RouteLine.h"
#include "platform/ui/Text.h"

namespace engine {
class VehicleController;
}  // namespace engine

namespace game {

class TripHud : public engine::Declared<TripHud> {
 public:
  engine::Handle<engine::Text> speedText;
  engine::Handle<engine::Text> stopText;
  engine::Handle<engine::Text> aboardText;
  /// Holds turnText and wayText; shown only while there is a way to give.
  engine::Handle<engine::Object> navPanel;
  engine::Handle<engine::Text> turnText;
  engine::Handle<engine::Text> wayText;
  /// The back and the unit ("m to stop") of the distance read-out beside the map: shown only
  /// while the read-out has a distance to give (from boarding on), never as a unit alone.
  engine::Handle<engine::Object> distancePanel;
  /// The way to the next stop that the map and the road show.
  engine::Handle<engine::RouteLine> routeLine;

  /// The driving camera's next view (chase, far chase, cockpit).
  void NextCameraView();

  std::string_view ClassName() const override { return "TripHud"; }
  bool IsGameComponent() const override { return true; }

  void Start() override;
  void Update() override;

 private:
  void Refresh();
  void RefreshInstruction(const engine::VehicleController* vehicle);
  void RefreshDistancePanel();

  int shownSpeed_ = -1;
  int shownStop_ = -1, shownStops_ = -1;
  int shownAboard_ = -1, shownPassengers_ = -1;
  RouteInstruction shown_;
  bool instructionShown_ = false;

 public:
  static constexpr engine::Operation<TripHud> kOperations[] = {
      engine::Bind<&TripHud::NextCameraView>("NextCameraView"),
  };
  static constexpr engine::DumpField<TripHud> kFields[] = {
      engine::Field<&TripHud::speedText>("speedText"),
      engine::Field<&TripHud::stopText>("stopText"),
      engine::Field<&TripHud::aboardText>("aboardText"),
      engine::Field<&TripHud::turnText>("turnText"),
      engine::Field<&TripHud::wayText>("wayText"),
      engine::Field<&TripHud::navPanel>("navPanel"),
      engine::Field<&TripHud::distancePanel>("distancePanel"),
  };
};

}  // namespace game
