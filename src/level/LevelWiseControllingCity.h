/*
 * Declares a scene component that also implements RouteSignals, so code holding only that
 * interface can ask for the stop count, send passengers, set the parking position or switch a
 * stop's arrow without seeing the lists behind them. The lists are handles to scene objects, and
 * the route's length is derived from one of them rather than stored. The current layout is looked
 * up through the engine passed in, and the tables at the end bind operations and fields to names.
 */
#pragma once
// The layout of one level: where the bus, the driver and the passengers start, and the
// stops of the route. Also the switchboard between the bus and the passengers.

#include <string_view>
#include <vector>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "state/RouteSignals.h"
#include "state/SceneSlot.h"

namespace game {

class LevelWiseControllingCity : public engine::Declared<LevelWiseControllingCity, RouteSignals> {
 public:
  engine::Handle<engine::Transform> startPos;
  engine::Handle<engine::Transform> driverPos;
  // One entry per stop: the size is the route's length, for StopCount and for TripHud, which stops
  // counting at it. Two entries give "Stop 1/2", then "Stop 2/2".
  std::vector<engine::Handle<engine::Transform>> vehicleParkPos;
  // TripHud takes the size as the passenger total and clamps the number aboard to it.
  std::vector<engine::Handle<engine::Object>> civilainsToPick;
  std::vector<engine::Handle<engine::Object>> arrowsPickPointWise;
  std::vector<engine::Handle<engine::Transform>> passengerPickPos;

  /// The layout of the level being played, or nullptr.
  static LevelWiseControllingCity* Instance(engine::Engine& engine);

  size_t StopCount() const override { return vehicleParkPos.size(); }
  void PassengerControlFunc(int civilianNo) override;
  void PassengerReverseFunc() override;
  void SettingParkingPosition(int parkNo) override;
  void SetStopArrowActive(int stop, bool active) override;

  std::string_view ClassName() const override { return "LevelWiseControllingCity"; }
  bool IsGameComponent() const override { return true; }

  void Awake() override;
  void OnEnable() override;

 private:
  void PlaceVehicleAndDriver();
  void PlacePassengers();

  static SceneSlot<LevelWiseControllingCity> instance(engine::Engine& engine) {
    return SceneSlot<LevelWiseControllingCity>(engine);
  }

 public:
  // The strings stand apart from the C++ identifiers, so renaming a method leaves its bound name
  // as it was. SetStopArrowActive has no entry here.
  static constexpr engine::Operation<LevelWiseControllingCity> kOperations[] = {
      engine::Bind<&LevelWiseControllingCity::PassengerControlFunc>("PassengerControlFunc"),
      engine::Bind<&LevelWiseControllingCity::PassengerReverseFunc>("PassengerReverseFunc"),
      engine::Bind<&LevelWiseControllingCity::SettingParkingPosition>("SettingParkingPosition"),
  };
  static constexpr engine::DumpField<LevelWiseControllingCity> kFields[] = {
      engine::Field<&LevelWiseControllingCity::startPos>("startPos"),
      engine::Field<&LevelWiseControllingCity::driverPos>("driverPos"),
      engine::Field<&LevelWiseControllingCity::vehicleParkPos>("vehicleParkPos"),
      engine::Field<&LevelWiseControllingCity::civilainsToPick>("civilainsToPick"),
      engine::Field<&LevelWiseControllingCity::arrowsPickPointWise>("arrowsPickPointWise"),
      engine::Field<&LevelWiseControllingCity::passengerPickPos>("passengerPickPos"),
  };
};

}  // namespace game
