#include "frontend/SettingPanel.h"

#include "platform/engine/Engine.h"
#include "platform/vehicle/VehicleController.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneRefs.h"

namespace game {

namespace {
constexpr int kOff = 1;
constexpr int kOn = 0;
constexpr int kSchemeCount = 4;
}  // namespace

void SettingPanel::OnEnable() {
  const PlayerPrefsHandler prefs = Prefs(*this);
  ShowMusic(prefs.MusicOnOff() != kOff);
  SetImageObjectActive(soundOff, prefs.SoundOnOff() != kOff);
  SetImageObjectActive(ghostOn, prefs.GhostRunShown());
}

void SettingPanel::ShowMusic(bool on) {
  SetActive(musicContainerMM, on);
  SetImageObjectActive(musicOff, on);
}

void SettingPanel::SoundOffBtn() {
  Prefs(*this).SetSoundOnOff(kOff);
  SetImageObjectActive(soundOff, false);
}

void SettingPanel::SoundOnBtn() {
  Prefs(*this).SetSoundOnOff(kOn);
  SetImageObjectActive(soundOff, true);
}

void SettingPanel::MusicOnBtn() {
  Prefs(*this).SetMusicOnOff(kOn);
  ShowMusic(true);
}

void SettingPanel::MusicOffBtn() {
  Prefs(*this).SetMusicOnOff(kOff);
  ShowMusic(false);
}

void SettingPanel::GhostOnBtn() {
  Prefs(*this).SetGhostRunShown(true);
  SetImageObjectActive(ghostOn, true);
}

void SettingPanel::GhostOffBtn() {
  Prefs(*this).SetGhostRunShown(false);
  SetImageObjectActive(ghostOn, false);
}

// The scheme buttons carry 0..3 in the controller's own order; anything else is ignored.
void SettingPanel::SetMobileController(int index) {
  if (index < 0 || index >= kSchemeCount) return;
  engine::VehicleController::ChooseScheme(GetEngine(), static_cast<engine::ControlScheme>(index));
}

}  // namespace game
