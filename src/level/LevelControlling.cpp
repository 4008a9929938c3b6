/*
 * Sets up a level from the stored choice, watches time and fuel while it is played, and closes it
 * with one of three endings. Awake repairs the stored mode, level and vehicle before anything is
 * indexed with them, then switches on the matching objects. Update adds play time and passes the
 * gauge, the tank and three one-time flags to FuelCallFor, whose answer may warn, offer a refill
 * or fail the run. Completion, failure and time-up all go through EndRun first, so whichever comes
 * first pays its coins and shows its panel, and later ones return without effect.
 */
#include "level/LevelControlling.h"

#include <algorithm>
#include <cmath>

#include "bus/PlayerHandler.h"
#include "level/FuelRules.h"
#include "level/LevelUnlock.h"
#include "level/StoredChoice.h"
#include "platform/ads/AdsService.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "state/AudioManagerMM.h"
#include "state/NumberText.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneRefs.h"
#include "state/UiObjectController.h"

namespace game {

namespace {

// Tests for a negative index before the cast, since -1 as size_t would become a huge number. An
// index outside the list gives nullptr, which callers treat as a missing object.
engine::Object* Entry(const std::vector<engine::Handle<engine::Object>>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)].Get();
}

}  // namespace

LevelControlling* LevelControlling::Instance(engine::Engine& engine) { return instance(engine).Lookup(); }

// ---- Scene start -------------------------------------------------------------------------

void LevelControlling::Awake() {
  // A second controller removes itself at the end of the frame but still sets up the level.
  if (!instance(GetEngine()).Get()) {
    // Only the controller that takes the free slot registers for signals, so a duplicate does not
    // register a second time.
    instance(GetEngine()).Store(*this);
    RegisterSignals();
  } else if (!instance(GetEngine()).Holds(this))
    GetEngine().Tree().Destroy(GetObject());

  // Has to come first: the mode, level and vehicle read below are used as a choice of world and as
  // list indexes.
  SanitiseStoredChoice();
  SwitchOnModeWorld();
  // AudioFade ends a run with the volume at 0, so a new scene has to raise it again.
  GetEngine().SetListenerVolume(1);
  game::SetActive(SelectedVehicle(), true);
  if (!SelectedVehicle()) GetEngine().ReportError("LevelControlling: the chosen vehicle is missing");
}

void LevelControlling::SanitiseStoredChoice() {
  PlayerPrefsHandler prefs = Prefs(*this);
  // The list size goes along because the stored vehicle is an index into playerContainer.
  RepairStoredChoice(prefs, playerContainer.size());
}

void LevelControlling::SwitchOnModeWorld() {
  PlayerPrefsHandler prefs = Prefs(*this);
  int mode = prefs.SelectedMode();
  // 0 is the city and 1 the off-road world; another value leaves both worlds and their levels
  // untouched.
  if (mode != 0 && mode != 1) return;
  const bool city = mode == 0;
  game::SetActive(city ? cityMode : offRoadMode, true);
  GetEngine().SetSkybox(city ? citySkyBoxMat : offRoadSkyBoxMat);
  engine::Object* level = Entry(city ? levelsContainerCity : levelsContainerOffroad, prefs.SelectedLevel());
  // The world and its skybox are already on at this point and stay on without a level object.
  if (!level) {
    GetEngine().ReportError("LevelControlling: the chosen level object is missing");
    return;
  }
  level->SetActive(true);
}

void LevelControlling::OnEnable() {
  if (UiObjectController* ui = UiObjectController::Instance(GetEngine())) {
    NumberText text;
    SetText(ui->coinsScoreTxt, text.Int(Prefs(*this).CoinsEarned()));
  }
}

void LevelControlling::Start() { passengerNo = 0; }

// ---- Every frame -------------------------------------------------------------------------

void LevelControlling::Update() {
  // Does not check for the end of the run; the end screens have by then already taken their time
  // text.
  total_time_play += GetEngine().Schedule().DeltaTime();
  ApplyFuelRules();
}

void LevelControlling::ApplyFuelRules() {
  engine::VehicleController* vehicle = SelectedVehicleController();
  if (!vehicle) return;
  UiObjectController* ui = UiObjectController::Instance(GetEngine());
  engine::Image* gauge = ui ? ui->fuel.Get() : nullptr;
  // Read before the gauge is refreshed at the bottom, so the rules see the previous frame's fill
  // beside the current tank. Without a gauge the tank stands in: 36 units give 0.36.
  const float fill = gauge ? gauge->FillAmount() : vehicle->fuel / 100;

  // Once the run has ended nothing may reopen a screen or change the time scale behind it.
  if (!levelEnded_) {
    switch (FuelCallFor(fill, vehicle->fuel, oneTimeWarnImg, oneTimeFuel, oneTimeFail)) {
      case FuelCall::ShowWarning:
        if (ui) SetImageObjectActive(ui->fuelWarnImg, true);
        // Set even when there is no UI, so the warning is called for once per run.
        oneTimeWarnImg = true;
        break;
      case FuelCall::RunOutOfFuel:
        // This branch returns early and skips the refresh at the bottom, so the gauge gets its
        // last value here.
        if (gauge) gauge->SetFillAmount(vehicle->fuel / 100);
        // Holds just until LevelFailed, which replaces it with kEndScreenTimeScale.
        GetEngine().Schedule().SetTimeScale(0);
        LevelFailed(FailCause::OutOfFuel);
        oneTimeFail = true;
        return;
      case FuelCall::AlreadyRunOut:
        return;
      case FuelCall::OfferRefill:
        // Play stands still and silent behind the offer until a handler that closes it restores
        // both, such as GameButtonController::OkBtnNotEnoughCashP.
        GetEngine().Schedule().SetTimeScale(0);
        GetEngine().SetListenerVolume(0);
        if (ui) {
          game::SetActive(ui->fuelPanel, true);
          game::SetActive(ui->gamePlayControlsPanel, false);
        }
        oneTimeFuel = true;
        break;
      case FuelCall::None:
        break;
    }
  } else if (oneTimeFail) {
    // After running dry the gauge stays frozen; after the other endings it goes on following the
    // tank below.
    return;
  }
  if (gauge) gauge->SetFillAmount(vehicle->fuel / 100);
}

// ---- The ends of a run ----------------------------------------------------------------------

bool LevelControlling::EndRun() {
  // The flag is never cleared in this class, so an ended run stays ended. If completion and
  // time-up arrive in the same frame, the second gets false and returns before it adds coins.
  if (levelEnded_) return false;
  levelEnded_ = true;
  return true;
}

void LevelControlling::SetBusAudio(bool on) {
  if (PlayerHandler* bus = PlayerHandler::Instance(GetEngine())) game::SetActive(bus->vehicelAudioOff, on);
}

// The views point at string literals, so they stay valid for as long as the program runs. Unknown
// leaves the switch and gives an empty view.
std::string_view LevelControlling::FailCauseText(FailCause cause) {
  switch (cause) {
    case FailCause::OutOfFuel:
      return "Out of fuel";
    case FailCause::Water:
      return "Drove into water";
    case FailCause::Hazard:
      return "Hit a hazard";
    case FailCause::Unknown:
      break;
  }
  return {};
}

void LevelControlling::LevelFailed(FailCause cause) {
  if (!EndRun()) return;
  GetEngine().Schedule().SetTimeScale(kEndScreenTimeScale);
  // A kinematic body no longer answers to forces, so the bus stops where the run failed.
  if (engine::Rigidbody* body = SelectedVehicleBody()) body->SetKinematic(true);
  PlayerPrefsHandler prefs = Prefs(*this);
  prefs.AddCoins(kFailedReward);
  AudioManagerMM::StopSound(GetEngine(), &AudioManagerMM::indicatorSound);
  UiObjectController* ui = UiObjectController::Instance(GetEngine());
  if (ui) {
    SetText(ui->lfTimeTxt, TimeText(total_time_play));
    // Written out by hand: it has to match kFailedReward.
    SetText(ui->lfCoinsEarnedTxt, "150");
    SetText(ui->lfCauseTxt, FailCauseText(cause));
  }
  SetBusAudio(false);
  if (ui) {
    game::SetActive(ui->gamePlayControlsPanel, false);
    game::SetActive(ui->levelFailPanel, true);
    game::SetActive(ui->musicContainer, false);
  }
  // Without a sound bank an empty handle is passed, and the sequence still runs and mutes the
  // listener.
  AudioManagerMM* bank = AudioManagerMM::Bank(GetEngine());
  StartSequence(AudioFade(bank ? bank->levelFailSound : engine::Handle<engine::AudioSource>()));
  GetEngine().Ads().ShowInterstitial(engine::AdNetwork::kAdMob);
}

void LevelControlling::LevelCompleted() {
  if (!EndRun()) return;
  GetEngine().Schedule().SetTimeScale(kEndScreenTimeScale);
  PlayerPrefsHandler prefs = Prefs(*this);
  // Read before UnlockNextLevel gets the preferences, so the rating check is about the level just
  // finished.
  const int level = prefs.SelectedLevel();
  UiObjectController* ui = UiObjectController::Instance(GetEngine());
  if (ui) {
    game::SetActive(ui->gamePlayControlsPanel, false);
    game::SetActive(ui->levelCompletePanel, true);
  }
  SetBusAudio(false);
  AudioManagerMM::StopSound(GetEngine(), &AudioManagerMM::indicatorSound);
  prefs.AddCoins(kCompletedReward);
  if (ui) {
    SetText(ui->lcTimeTxt, TimeText(total_time_play));
    NumberText coins;
    // Shows the stored coin total with the reward already in it, not the 500 alone, so AddCoins
    // has to run first.
    SetText(ui->lcCoinsEarnedTxt, coins.Int(prefs.CoinsEarned()));
    game::SetActive(ui->musicContainer, false);
  }
  AudioManagerMM* bank = AudioManagerMM::Bank(GetEngine());
  StartSequence(AudioFade(bank ? bank->levelCompleteSound : engine::Handle<engine::AudioSource>()));
  game::UnlockNextLevel(prefs);
  // For level 5 the mask 0x124 shifted right by 5 is 9, whose lowest bit is 1, so the prompt is
  // offered; for level 4 it is 18, and no prompt follows.
  if (OffersRatingAfter(level)) OfferRating();
  GetEngine().Ads().ShowInterstitial(engine::AdNetwork::kAdMob);
}

void LevelControlling::OfferRating() {
  if (Prefs(*this).Store().GetInt(PlayerPrefsHandler::rateUsKey, 0) == 1) return;
  // Lifts the near-stop that LevelCompleted has just set, so the prompt is shown at normal speed.
  GetEngine().Schedule().SetTimeScale(1);
  if (UiObjectController* ui = UiObjectController::Instance(GetEngine())) game::SetActive(ui->rateUsPanel, true);
}

// Ends like a failure and uses the same sound, but pays less, names no cause and leaves the
// vehicle's body as it is.
void LevelControlling::TimeUpPanel() {
  if (!EndRun()) return;
  GetEngine().Schedule().SetTimeScale(kEndScreenTimeScale);
  SetBusAudio(false);
  AudioManagerMM::StopSound(GetEngine(), &AudioManagerMM::indicatorSound);
  UiObjectController* ui = UiObjectController::Instance(GetEngine());
  if (ui) {
    game::SetActive(ui->musicContainer, false);
    game::SetActive(ui->timeUpPanel, true);
    game::SetActive(ui->gamePlayControlsPanel, false);
  }
  PlayerPrefsHandler prefs = Prefs(*this);
  prefs.AddCoins(kTimeUpReward);
  if (ui) {
    SetText(ui->tuTimeTxt, TimeText(total_time_play));
    // Has to match kTimeUpReward, which is added above.
    SetText(ui->tuCoinsEarnedTxt, "100");
  }
  AudioManagerMM* bank = AudioManagerMM::Bank(GetEngine());
  StartSequence(AudioFade(bank ? bank->levelFailSound : engine::Handle<engine::AudioSource>()));
  GetEngine().Ads().ShowInterstitial(engine::AdNetwork::kAdMob);
}

// Starts the sound, leaves it 1.2 seconds, then cuts the whole listener to 0 in one step. The
// handle is taken by value so that the coroutine owns it across the wait.
engine::Task LevelControlling::AudioFade(engine::Handle<engine::AudioSource> sound) {
  Play(sound);
  co_await engine::WaitSeconds{kAudioFadeSeconds};
  GetEngine().SetListenerVolume(0);
}

// ---- The chosen vehicle --------------------------------------------------------------------

engine::Object* LevelControlling::SelectedVehicle() const {
  // Looked up from the preferences on every call, so a changed choice takes effect at once; a bad
  // index gives nullptr.
  return Entry(playerContainer, Prefs(*this).VehicleSelected());
}

engine::VehicleController* LevelControlling::SelectedVehicleController() const {
  engine::Object* vehicle = SelectedVehicle();
  return vehicle ? vehicle->GetComponent<engine::VehicleController>() : nullptr;
}

engine::Rigidbody* LevelControlling::SelectedVehicleBody() const {
  engine::Object* vehicle = SelectedVehicle();
  return vehicle ? vehicle->GetComponent<engine::Rigidbody>() : nullptr;
}

// ---- What the bus and the passengers reach -------------------------------------------------

int LevelControlling::PassengerSeated() {
  // Counts first and returns the new total, so the first passenger gets 1.
  passengerNo += 1;
  return passengerNo;
}

engine::Object* LevelControlling::MapCam(int mode) const {
  return mode == 0 ? mapCamCity.Get() : mode == 1 ? mapCamOffroad.Get() : nullptr;
}

// ---- Dump and named operations ---------------------------------------------------------------

}  // namespace game
