/*
 * Turns button presses into changes of the engine's time scale, the listener volume, the visible
 * panels and the stored preferences, then loads a scene where the button leaves the level. The UI,
 * the bus and the preferences are looked up again on use, so a missing UI or bus turns that step
 * into a no-op. Pausing and the fuel offer raised by LevelControlling slow or stop time and mute
 * the listener, and the handlers that lead back to play must undo both. Start runs apart from
 * this: it shows the banner and begins typing the objective.
 */
#include "level/GameButtonController.h"

#include "bus/PlayerHandler.h"
#include "platform/ads/AdsService.h"
#include "platform/engine/Engine.h"
#include "state/AudioManagerMM.h"
#include "state/AudioManagerRadio.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneRefs.h"
#include "state/UiObjectController.h"

namespace game {

namespace {

constexpr std::string_view kGameplayScene = "GamePlay 1";
constexpr std::string_view kMenuScene = "MainMenu";
// Close to zero but not zero, so scaled time still creeps on while paused; ResumeBtnPressed puts
// back 1.
constexpr float kPausedTimeScale = 0.0001f;

}  // namespace

// The member pointer picks which handle of the UI to switch, so callers name a panel without
// holding the UI themselves.
void GameButtonController::SetPanel(engine::Handle<engine::Object> UiObjectController::*slot, bool active) const {
  if (UiObjectController* ui = UiObjectController::Instance(GetEngine())) SetActive(ui->*slot, active);
}

void GameButtonController::Start() {
  GetEngine().Ads().ShowBanner(engine::BannerPosition::TopRight, engine::BannerType::Banner);
  // The text has 58 characters, so at 0.08 seconds apiece the waits add up to 4.64 seconds before
  // the panel closes.
  StartSequence(txtCharByChar(std::string(kObjectiveText)));
}

// Goes on typing into the hidden label when the panel was closed early, and closes it again.
engine::Task GameButtonController::txtCharByChar(std::string objtxt) {
  for (char character : objtxt) {
    if (UiObjectController* ui = UiObjectController::Instance(GetEngine())) {
      // Appends a single byte to whatever the label already holds, so the text has to keep to
      // one-byte characters.
      if (engine::Text* label = ui->objectiveText.Get()) label->Append(std::string_view(&character, 1));
    }
    co_await engine::WaitSeconds{kTypingSeconds};
  }
  SetPanel(&UiObjectController::objectivePanel, false);
}

void GameButtonController::SetBusAudio(bool on) const {
  // Despite the field's name, the object is active while the bus should be heard.
  if (PlayerHandler* bus = PlayerHandler::Instance(GetEngine())) SetActive(bus->vehicelAudioOff, on);
}

// Sound off keeps only the bus's own sounds silent; exactly 1 means off.
void GameButtonController::BusAudioOnUnlessSoundOff() const {
  // Can switch the bus on but never off; ResumeBtnPressed sets it both ways.
  if (Prefs(*this).SoundOnOff() != 1) SetBusAudio(true);
}

void GameButtonController::Click() const { AudioManagerMM::PlaySound(GetEngine(), &AudioManagerMM::btnClickSound); }
void GameButtonController::StopIndicator() const {
  AudioManagerMM::StopSound(GetEngine(), &AudioManagerMM::indicatorSound);
}

void GameButtonController::PauseBtnPressed() {
  GetEngine().Schedule().SetTimeScale(kPausedTimeScale);
  Click();
  SetBusAudio(false);
  GetEngine().SetListenerVolume(0);
  GetEngine().Ads().ShowInterstitial(engine::AdNetwork::kAdMob);
  SetPanel(&UiObjectController::levelPausePanel, true);
  SetPanel(&UiObjectController::gamePlayControlsPanel, false);
}

void GameButtonController::ResumeBtnPressed() {
  GetEngine().Schedule().SetTimeScale(1);
  GetEngine().SetListenerVolume(1);
  // A stored 1 gives false and keeps the bus silent, although the listener is audible again.
  SetBusAudio(Prefs(*this).SoundOnOff() != 1);
  Click();
  SetPanel(&UiObjectController::levelPausePanel, false);
  SetPanel(&UiObjectController::gamePlayControlsPanel, true);
}

void GameButtonController::RestartBtnPressed() {
  // A pause or an end screen leaves the scale at 0.0001, so it is put back before the scene loads.
  // The listener volume is left to LevelControlling::Awake, which sets it to 1.
  GetEngine().Schedule().SetTimeScale(1);
  Click();
  StopIndicator();
  GetEngine().Tree().LoadScene(kGameplayScene);
}

void GameButtonController::HomeBtnPressed() {
  GetEngine().Schedule().SetTimeScale(1);
  GetEngine().SetListenerVolume(1);
  GetEngine().Ads().ShowInterstitial(engine::AdNetwork::kAppLovin);
  Click();
  StopIndicator();
  GetEngine().Tree().LoadScene(kMenuScene);
}

// After the last level the stored 10 is rewritten as 9 by the next scene's level controller.
void GameButtonController::NextBtnPressed() {
  GetEngine().Schedule().SetTimeScale(1);
  GetEngine().SetListenerVolume(1);
  Click();
  StopIndicator();
  BusAudioOnUnlessSoundOff();
  PlayerPrefsHandler prefs = Prefs(*this);
  // Stored before the load is requested, because LevelControlling::Awake picks the level object by
  // this number.
  prefs.SetSelectedLevel(PlayerPrefsHandler::SaturatingAdd(prefs.SelectedLevel(), 1));
  GetEngine().Tree().LoadScene(kGameplayScene);
  // Holds the stored level at 19 or below: from 19 the step above stores 20 and this writes 19
  // again, while 18 becomes 19 and stays.
  if (prefs.SelectedLevel() >= 20) prefs.SetSelectedLevel(19);
}

void GameButtonController::OKBtnOPPressed() {
  GetEngine().Schedule().SetTimeScale(1);
  Click();
  SetPanel(&UiObjectController::objectivePanel, false);
  BusAudioOnUnlessSoundOff();
  if (Prefs(*this).MusicOnOff() != 1) SetPanel(&UiObjectController::musicContainer, true);
  SetPanel(&UiObjectController::gamePlayControlsPanel, true);
}

// Closes the fuel offer along with the message, so play goes on without a refill. Time scale and
// volume return to 1 because the offer set both to 0. LevelControlling's oneTimeFuel is left as it
// is.
void GameButtonController::OkBtnNotEnoughCashP() {
  GetEngine().Schedule().SetTimeScale(1);
  GetEngine().SetListenerVolume(1);
  Click();
  SetPanel(&UiObjectController::notEnoughCashPanel, false);
  SetPanel(&UiObjectController::fuelPanel, false);
  SetPanel(&UiObjectController::gamePlayControlsPanel, true);
}

void GameButtonController::OkBtnFuelUpgardeP() {
  GetEngine().Schedule().SetTimeScale(1);
  GetEngine().SetListenerVolume(1);
  Click();
  SetPanel(&UiObjectController::fuelUpgradePanel, false);
  SetPanel(&UiObjectController::fuelPanel, false);
  SetPanel(&UiObjectController::gamePlayControlsPanel, true);
}

// Stores nothing, so LevelControlling::OfferRating can show the prompt again, unlike after
// RateNow.
void GameButtonController::Later() {
  Click();
  SetPanel(&UiObjectController::rateUsPanel, false);
  SetPanel(&UiObjectController::levelCompletePanel, true);
}

void GameButtonController::RateNow() {
  Click();
  GetEngine().OpenUrl(storePageAddress);
  // OfferRating returns early once it reads this 1.
  Prefs(*this).Store().SetInt(PlayerPrefsHandler::rateUsKey, 1);
}

// True starts the horn and false stops it, so the button has to report both its press and its
// release.
void GameButtonController::HornBtn(bool click) {
  if (click)
    AudioManagerMM::PlaySound(GetEngine(), &AudioManagerMM::hornClickSound);
  else
    AudioManagerMM::StopSound(GetEngine(), &AudioManagerMM::hornClickSound);
}

void GameButtonController::RadioButton() {
  if (Prefs(*this).MusicOnOff() == 1) return;
  // musicNo is public, so it is checked before use; a number outside 0..4 is ignored and stays
  // unchanged.
  if (musicNo < 0 || musicNo >= kRadioTracks) return;
  if (AudioManagerRadio* radio = AudioManagerRadio::instance(GetEngine()).Get())
    radio->MusicPlaying(musicNo, kRadioVolume, true);
  // Moves on even when no radio was found, and wraps: after track 4, (4 + 1) % 5 gives 0.
  musicNo = (musicNo + 1) % kRadioTracks;
}

}  // namespace game
