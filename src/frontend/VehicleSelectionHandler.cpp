#include "frontend/VehicleSelectionHandler.h"

#include <array>
#include <string>
#include <utility>

#include "platform/ads/AdsService.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "state/AudioManagerMM.h"
#include "state/NumberText.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneRefs.h"

namespace game {

namespace {

constexpr std::string_view kOwnedPriceLabel = " 0 ";

void Click(engine::Engine& engine) { AudioManagerMM::PlaySound(engine, &AudioManagerMM::btnClickSound); }

void SetInteractable(const engine::Handle<engine::Object>& object, bool interactable) {
  if (engine::Object* target = object.Get()) {
    if (engine::Button* button = target->GetComponent<engine::Button>()) button->interactable = interactable;
  }
}

template <class T>
const T* Entry(const std::vector<T>& values, int index) {
  if (index < 0 || index >= static_cast<int>(values.size())) return nullptr;
  return &values[static_cast<size_t>(index)];
}

}  // namespace

void VehicleSelectionHandler::OnEnable() {
  ShowCoins();
  PurchasedVehicle();
  VehicleSpec();
}

// Without an ownership mark the buttons keep the locked look of the last browse step.
void VehicleSelectionHandler::PurchasedVehicle() {
  if (Owned(vehicleNumber)) ShowOwnedLook();
}

// Vehicle 0 is always playable, whatever its price entry and its ownership mark.
void VehicleSelectionHandler::Update() {
  SetInteractable(nextVehicleBtn, vehicleNumber != VehicleCount() - 1);
  if (vehicleNumber != 0) {
    SetInteractable(prevVehicleBtn, true);
    return;
  }
  SetInteractable(prevVehicleBtn, false);
  SetActive(playBtn, true);
  SetActive(buyBtn, false);
  SetShown(lockImg, false);
}

void VehicleSelectionHandler::NextVehicleBtn() {
  if (vehicleNumber >= VehicleCount() - 1) return;
  Browse(+1);
}

void VehicleSelectionHandler::PreviousVehicleBtn() {
  if (vehicleNumber <= 0) return;
  Browse(-1);
}

void VehicleSelectionHandler::Browse(int step) {
  Click(GetEngine());
  if (const auto* model = Entry(vehiclesArray, vehicleNumber)) SetActive(*model, false);
  if (const auto* model = Entry(vehiclesArray, vehicleNumber + step)) SetActive(*model, true);
  currentVehicle = vehicleNumber = vehicleNumber + step;
  VehicleSpec();
  if (Owned(vehicleNumber)) {
    ShowOwnedLook();
  } else {
    ShowLockedLook();
  }
}

void VehicleSelectionHandler::ShowOwnedLook() {
  SetActive(buyBtn, false);
  SetText(vehiclePriceTxt, kOwnedPriceLabel);
  SetActive(playBtn, true);
  SetShown(lockImg, false);
}

void VehicleSelectionHandler::ShowLockedLook() {
  if (std::optional<int> price = PriceOf(vehicleNumber)) {
    NumberText text;
    SetText(vehiclePriceTxt, text.Int(*price));
  }
  SetActive(buyBtn, true);
  // A bus the balance cannot pay for looks it, yet its buy button still answers.
  if (engine::Object* buy = buyBtn.Get())
    if (auto* button = buy->GetComponent<engine::Button>()) {
      std::optional<int> price = PriceOf(vehicleNumber);
      button->dimmed = price && Prefs(*this).CoinsEarned() < *price;
    }
  SetActive(playBtn, false);
  SetShown(lockImg, true);
}

bool VehicleSelectionHandler::Owned(int vehicle) const {
  return Prefs(*this).Store().GetInt(PlayerPrefsHandler::VehicleOwnershipKey(vehicle), 0) == 1;
}

// A vehicle without a price entry cannot be priced, so it is never sold (not given away).
std::optional<int> VehicleSelectionHandler::PriceOf(int vehicle) const {
  if (const int* price = Entry(vehiclesPrice, vehicle)) return *price;
  GetEngine().ReportError("VehicleSelectionHandler: no vehiclesPrice entry for vehicle " + std::to_string(vehicle));
  return std::nullopt;
}

void VehicleSelectionHandler::ShowCoins() {
  NumberText text;
  SetText(coinsTxt, text.Int(Prefs(*this).CoinsEarned()));
}

void VehicleSelectionHandler::SelectedVehicle() {
  Click(GetEngine());
  Prefs(*this).SetVehicleSelected(currentVehicle);
}

void VehicleSelectionHandler::BuySingleVehicleBtn() {
  Click(GetEngine());
  const std::optional<int> price = PriceOf(vehicleNumber);
  if (!price) return;
  if (Prefs(*this).CoinsEarned() < *price) {
    SetActive(unlockVehicleDialog, true);
    return;
  }
  AudioManagerMM::PlaySound(GetEngine(), &AudioManagerMM::unlockTruckSound);
  SetActive(particlesEffect, true);
  // Not a sequence of the showroom: the effect must go off even if the player leaves it.
  Invoke([this] { SetActive(particlesEffect, false); }, kParticleSeconds);
  Prefs(*this).AddCoins(-int64_t{*price});
  ShowCoins();
  SetText(vehiclePriceTxt, kOwnedPriceLabel);
  SetActive(buyBtn, false);
  SetActive(playBtn, true);
  SetShown(lockImg, false);
  Prefs(*this).Store().SetInt(PlayerPrefsHandler::VehicleOwnershipKey(currentVehicle), 1);
}

void VehicleSelectionHandler::OKUnlockDialogBtn() {
  Click(GetEngine());
  SetActive(unlockVehicleDialog, false);
}

// The video may end after the menu scene has gone; the reward then has no screen to land on.
void VehicleSelectionHandler::WatchVideoFunc() {
  engine::AdsService& ads = GetEngine().Ads();
  if (ads.IsRewardedVideoAvailable()) {
    engine::Handle<VehicleSelectionHandler> self(this);
    ads.ShowRewardedVideo([self](bool completed, std::string advertiser) {
      if (VehicleSelectionHandler* handler = self.Get()) handler->CompleteMethodVideo(completed, std::move(advertiser));
    });
    return;
  }
  SetActive(conectionError, true);
  Invoke([this] { ConectionErrorFalse(); }, kConnectionNoticeSeconds);
}

void VehicleSelectionHandler::CompleteMethodVideo(bool completed, std::string /*advertiser*/) {
  if (!completed) return;
  Prefs(*this).AddCoins(kVideoReward);
  ShowCoins();
}

void VehicleSelectionHandler::ConectionErrorFalse() { SetActive(conectionError, false); }

void VehicleSelectionHandler::PointerDownClick() { SetActive(vehicleObjectP, false); }
void VehicleSelectionHandler::PointerUpClick() { SetActive(vehicleObjectP, true); }

// A value list shorter than the vehicle list leaves that bar as it was.
void VehicleSelectionHandler::VehicleSpec() {
  const std::array<std::pair<const engine::Handle<engine::Image>*, const std::vector<float>*>, 4> bars{{
      {&speedImg, &speedValue},
      {&accelerationImg, &accelerationValue},
      {&brakingImg, &brakingValue},
      {&handlingImg, &handlingValue},
  }};
  for (const auto& [bar, values] : bars) {
    if (const float* value = Entry(*values, vehicleNumber)) StartSequence(SpecBar(*bar, *value));
  }
}

engine::Task VehicleSelectionHandler::SpecBar(engine::Handle<engine::Image> bar, float value) {
  SetFill(bar, 0);
  SetFill(bar, value);
  co_await engine::WaitSeconds{0};
}

}  // namespace game
