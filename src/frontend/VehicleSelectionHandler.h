#pragma once
// The showroom: browsing the vehicles without wrap-around, the owned and locked looks, buying
// with coins, the rewarded video for coins and the four spec bars.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class VehicleSelectionHandler : public engine::Declared<VehicleSelectionHandler> {
 public:
  std::vector<engine::Handle<engine::Object>> vehiclesArray;
  engine::Handle<engine::Object> nextVehicleBtn;
  engine::Handle<engine::Object> prevVehicleBtn;
  engine::Handle<engine::Object> buyBtn;
  engine::Handle<engine::Object> playBtn;
  engine::Handle<engine::Object> unlockVehicleDialog;
  engine::Handle<engine::Object> vehicleObjectP;
  engine::Handle<engine::Object> conectionError;
  engine::Handle<engine::Text> coinsTxt;
  engine::Handle<engine::Text> vehiclePriceTxt;
  std::vector<int> vehiclesPrice;
  int currentVehicle = 0;
  int vehicleNumber = 0;
  engine::Handle<engine::Image> lockImg;
  engine::Handle<engine::Image> speedImg;
  engine::Handle<engine::Image> accelerationImg;
  engine::Handle<engine::Image> brakingImg;
  engine::Handle<engine::Image> handlingImg;
  engine::Handle<engine::Object> particlesEffect;
  std::vector<float> speedValue;
  std::vector<float> accelerationValue;
  std::vector<float> brakingValue;
  std::vector<float> handlingValue;

  static constexpr int kVideoReward = 500;
  static constexpr float kParticleSeconds = 1.2f;
  static constexpr float kConnectionNoticeSeconds = 1.0f;

  void NextVehicleBtn();
  void PreviousVehicleBtn();
  void SelectedVehicle();
  void BuySingleVehicleBtn();
  void OKUnlockDialogBtn();
  void WatchVideoFunc();
  void CompleteMethodVideo(bool completed, std::string advertiser);
  void PointerDownClick();
  void PointerUpClick();
  void VehicleSpec();

  std::string_view ClassName() const override { return "VehicleSelectionHandler"; }
  bool IsGameComponent() const override { return true; }

  void OnEnable() override;
  void Update() override;

 private:
  void ConectionErrorFalse();
  void PurchasedVehicle();
  void Browse(int step);
  void ShowOwnedLook();
  void ShowLockedLook();
  bool Owned(int vehicle) const;
  int VehicleCount() const { return static_cast<int>(vehiclesArray.size()); }
  std::optional<int> PriceOf(int vehicle) const;
  void ShowCoins();
  engine::Task SpecBar(engine::Handle<engine::Image> bar, float value);

 public:
  static constexpr engine::Operation<VehicleSelectionHandler> kOperations[] = {
      engine::Bind<&VehicleSelectionHandler::NextVehicleBtn>("NextVehicleBtn"),
      engine::Bind<&VehicleSelectionHandler::PreviousVehicleBtn>("PreviousVehicleBtn"),
      engine::Bind<&VehicleSelectionHandler::SelectedVehicle>("SelectedVehicle"),
      engine::Bind<&VehicleSelectionHandler::BuySingleVehicleBtn>("BuySingleVehicleBtn"),
      engine::Bind<&VehicleSelectionHandler::OKUnlockDialogBtn>("OKUnlockDialogBtn"),
      engine::Bind<&VehicleSelectionHandler::WatchVideoFunc>("WatchVideoFunc"),
      engine::Bind<&VehicleSelectionHandler::CompleteMethodVideo>("CompleteMethodVideo"),
      engine::Bind<&VehicleSelectionHandler::PointerDownClick>("PointerDownClick"),
      engine::Bind<&VehicleSelectionHandler::PointerUpClick>("PointerUpClick"),
      engine::Bind<&VehicleSelectionHandler::VehicleSpec>("VehicleSpec"),
  };
  static constexpr engine::DumpField<VehicleSelectionHandler> kFields[] = {
      engine::Field<&VehicleSelectionHandler::vehiclesArray>("vehiclesArray"),
      engine::ButtonField<&VehicleSelectionHandler::nextVehicleBtn>("nextVehicleBtn"),
      engine::ButtonField<&VehicleSelectionHandler::prevVehicleBtn>("prevVehicleBtn"),
      engine::Field<&VehicleSelectionHandler::buyBtn>("buyBtn"),
      engine::Field<&VehicleSelectionHandler::playBtn>("playBtn"),
      engine::Field<&VehicleSelectionHandler::unlockVehicleDialog>("unlockVehicleDialog"),
      engine::Field<&VehicleSelectionHandler::vehicleObjectP>("vehicleObjectP"),
      engine::Field<&VehicleSelectionHandler::conectionError>("conectionError"),
      engine::Field<&VehicleSelectionHandler::coinsTxt>("coinsTxt"),
      engine::Field<&VehicleSelectionHandler::vehiclePriceTxt>("vehiclePriceTxt"),
      engine::Field<&VehicleSelectionHandler::vehiclesPrice>("vehiclesPrice"),
      engine::Field<&VehicleSelectionHandler::currentVehicle>("currentVehicle"),
      engine::Field<&VehicleSelectionHandler::vehicleNumber>("vehicleNumber"),
      engine::Field<&VehicleSelectionHandler::lockImg>("lockImg"),
      engine::Field<&VehicleSelectionHandler::speedImg>("speedImg"),
      engine::Field<&VehicleSelectionHandler::accelerationImg>("accelerationImg"),
      engine::Field<&VehicleSelectionHandler::brakingImg>("brakingImg"),
      engine::Field<&VehicleSelectionHandler::handlingImg>("handlingImg"),
      engine::Field<&VehicleSelectionHandler::particlesEffect>("particlesEffect"),
      engine::Field<&VehicleSelectionHandler::speedValue>("speedValue"),
      engine::Field<&VehicleSelectionHandler::accelerationValue>("accelerationValue"),
      engine::Field<&VehicleSelectionHandler::brakingValue>("brakingValue"),
      engine::Field<&VehicleSelectionHandler::handlingValue>("handlingValue"),
  };
};

}  // namespace game
