#pragma once
// The showroom: browsing the vehicles without wrap-around, the owned and locked looks, buying
// with coins, the rewarded video for coins and the four spec bars.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class VehicleSelectionHandler : public engine::Behaviour {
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
  void Describe(engine::FieldWriter& out) const override;
  engine::CallResult Call(std::string_view operation, const engine::Args& args) override;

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
};

}  // namespace game
