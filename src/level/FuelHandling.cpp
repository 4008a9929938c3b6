/*
 * Sells fuel for coins or a rewarded video while the world stands still. OnEnable dims the refills
 * the balance cannot pay and chooses the button that gets the focus; GenericFunction takes the
 * coins and CompleteMethod handles the end of the video. Both set the time scale back to 1, fill
 * the selected vehicle's tank and update the fuel bar.
 */
#include "level/FuelHandling.h"

#include "level/LevelControlling.h"
#include "platform/ads/AdsService.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"
#include "state/NumberText.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneRefs.h"
#include "state/UiObjectController.h"

namespace game {

namespace {

// Null when no level is running; callers check it before touching the fuel.
engine::VehicleController* SelectedTank(engine::Engine& engine) {
  LevelControlling* level = LevelControlling::Instance(engine);
  return level ? level->SelectedVehicleController() : nullptr;
}

void ShowTank(UiObjectController* ui, const engine::VehicleController* tank) {
  // The tank counts in hundredths of the bar: fuel 40 fills it to 0.4.
  if (ui && tank) SetFill(ui->fuel, tank->fuel / 100);
}

}  // namespace

// The offer opens with the world stopped.
void FuelHandling::Start() { GetEngine().Schedule().SetTimeScale(0); }

void FuelHandling::OnEnable() {
  const int coins = Prefs(*this).CoinsEarned();
  engine::Button* firstPayable = nullptr;
  engine::Button* video = nullptr;
  for (const auto& child : GetObject().Children()) {
    auto* button = child->GetComponent<engine::Button>();
    if (!button) continue;
    // Cleared on every button first, so a focus set at an earlier opening does not linger when the
    // balance has changed.
    button->focusFirst = false;
    for (const engine::Binding& binding : button->onClick) {
      // Bindings to other objects are skipped, even if their operation has the same name as a
      // refill.
      if (!binding.target.Is(this)) continue;
      if (binding.operation == "WatchVideoFuelAdded" && !video) video = button;
      for (const Refill& refill : kRefills) {
        if (binding.operation != refill.operation) continue;
        // With 300 coins a refill of 500 is dimmed and one of 300 is not; the first undimmed one
        // in child order becomes the focus candidate.
        button->dimmed = coins < refill.coins;
        if (!button->dimmed && !firstPayable) firstPayable = button;
      }
    }
  }
  // The focus opens on something the player can have: the first refill the balance pays, else the video.
  if (engine::Button* first = firstPayable ? firstPayable : video) first->focusFirst = true;
}

// fuelValAdd is a share of a full tank, so 0.5 adds 50 units. A balance below coinAmount opens the
// cash panel and leaves the time scale, the coins and the fuel untouched.
void FuelHandling::GenericFunction(int coinAmount, float fuelValAdd) {
  PlayerPrefsHandler prefs = Prefs(*this);
  UiObjectController* ui = UiObjectController::Instance(GetEngine());
  if (prefs.CoinsEarned() < coinAmount) {
    if (ui) SetActive(ui->notEnoughCashPanel, true);
    return;
  }
  GetEngine().Schedule().SetTimeScale(1);
  prefs.AddCoins(-int64_t{coinAmount});
  coinsSpent += coinAmount;
  engine::VehicleController* tank = SelectedTank(GetEngine());
  if (tank) tank->fuel += fuelValAdd * 100;
  ShowTank(ui, tank);
  // Coins and fuel are settled by now; a missing UI only skips the display.
  if (!ui) return;
  NumberText balance, price;
  SetText(ui->coinsScoreTxt, balance.Int(prefs.CoinsEarned()));
  // Needs its own NumberText beside the balance's, as both texts are in use in this block.
  SetText(ui->fuelpriceDecutedTxt, price.Int(coinAmount));
  SetActive(ui->fuelUpgradePanel, true);
}

void FuelHandling::WatchVideoFuelAdded() {
  // The offer may be gone by the time the video closes (a scene load); the handle says so.
  engine::Handle<FuelHandling> self(this);
  GetEngine().Ads().ShowRewardedVideo([self](bool completed, std::string advertiser) {
    if (FuelHandling* offer = self.Get()) offer->CompleteMethod(completed, std::move(advertiser));
  });
}

void FuelHandling::CompleteMethod(bool completed, std::string advertiser) {
  GetEngine().Log("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
  // Time and sound come back whether or not the video was completed; only the fuel depends on it.
  GetEngine().Schedule().SetTimeScale(1);
  GetEngine().SetListenerVolume(1);
  UiObjectController* ui = UiObjectController::Instance(GetEngine());
  if (completed) {
    engine::VehicleController* tank = SelectedTank(GetEngine());
    // Added in tank units as it stands, unlike the share GenericFunction multiplies by 100.
    if (tank) tank->fuel += kVideoRefill;
    ShowTank(ui, tank);
  }
  if (!ui) return;
  // The offer closes even after an unfinished video, and the driving controls return.
  SetActive(ui->fuelPanel, false);
  SetActive(ui->fuelUpgradePanel, false);
  SetActive(ui->gamePlayControlsPanel, true);
}

}  // namespace game
