#include "frontend/MainMenuHandler.h"

#include <algorithm>
#include <string>

#include "frontend/LevelSelectionHandler.h"
#include "platform/ads/AdsService.h"
#include "platform/engine/Engine.h"
#include "state/AudioManagerMM.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneRefs.h"

namespace game {

engine::Handle<MainMenuHandler>& MainMenuHandler::instance(engine::Engine& engine) {
  return engine.Instances().Of<MainMenuHandler>();
}

namespace {

constexpr float kSplashSeconds = 1.5f;
/// Only the first two menu tracks are ever chosen.
constexpr int kMenuTracks = 2;
constexpr int kPromotedGames = 4;

void Click(engine::Engine& engine) { AudioManagerMM::PlaySound(engine, &AudioManagerMM::btnClickSound); }

}  // namespace

// The time scale comes first: the splash delay runs on scaled time, and a level may have
// left the game paused.
void MainMenuHandler::Start() {
  engine::Engine& engine = GetEngine();
  engine.Schedule().SetTimeScale(1);
  instance(GetEngine()) = this;
  engine.SetListenerVolume(1);
  engine.Ads().ShowBanner(engine::BannerPosition::TopRight, engine::BannerType::Banner);
  Invoke([this] { SplashWork(); }, kSplashSeconds);
  StartMenuMusic();
}

// A track list shorter than two plays from what there is; an empty one plays nothing.
// From then on, switching the music container back on (the settings) starts the music again.
void MainMenuHandler::StartMenuMusic() {
  if (engine::AudioSource* source = radioMusicSource.Get()) source->playOnAwake = true;
  if (Prefs(*this).MusicOnOff() != 0) {
    Stop(radioMusicSource);
    return;
  }
  const int choices = std::min(kMenuTracks, static_cast<int>(radioMusicClip.size()));
  if (choices == 0) {
    GetEngine().ReportError("MainMenuHandler: radioMusicClip holds no track");
    return;
  }
  const int n = GetEngine().GetRandom().Range(0, choices);
  GetEngine().Log("MusicNo:" + std::to_string(n));
  if (engine::AudioSource* source = radioMusicSource.Get()) {
    source->clip = radioMusicClip[static_cast<size_t>(n)];
    source->Play();
  }
}

void MainMenuHandler::ShowMainMenu(bool shown) {
  SetActive(mainMenuPanel, shown);
  SetActive(mainMenu3DPanel, shown);
}

void MainMenuHandler::ShowShowroom(bool shown) {
  SetActive(vehicleSelectionPanel, shown);
  SetActive(vehicleSelection3DPanel, shown);
}

void MainMenuHandler::OpenAddress(std::string_view address) { GetEngine().OpenUrl(address); }

void MainMenuHandler::StartBtnMMP() {
  Click(GetEngine());
  ShowMainMenu(false);
  ShowShowroom(true);
}

void MainMenuHandler::ExitBtnMMP() {
  Click(GetEngine());
  SetActive(exitPanel, true);
  GetEngine().Ads().ShowInterstitial(engine::AdNetwork::kAppLovin);
  ShowMainMenu(false);
}

void MainMenuHandler::YesBtnExitPanel() {
  Click(GetEngine());
  GetEngine().Quit();
}

void MainMenuHandler::NotNowBtnExitPanel() {
  Click(GetEngine());
  SetActive(exitPanel, false);
  ShowMainMenu(true);
}

void MainMenuHandler::MoreGamesBtnMMP() {
  Click(GetEngine());
  MoreApp();
}

void MainMenuHandler::MoreApp() {
  const int game = GetEngine().GetRandom().Range(0, kPromotedGames);
  if (game >= static_cast<int>(promotedGames.size())) {
    GetEngine().ReportError("MainMenuHandler: no address for promoted game " + std::to_string(game));
    return;
  }
  OpenAddress(promotedGames[static_cast<size_t>(game)]);
}

void MainMenuHandler::RateUsBtnMMP() {
  Click(GetEngine());
  OpenAddress(storePage);
}

void MainMenuHandler::PrivacyPolicy() {
  Click(GetEngine());
  OpenAddress(privacyPolicyPage);
}

void MainMenuHandler::FBbtn() {
  Click(GetEngine());
  OpenAddress(facebookPage);
}

void MainMenuHandler::Youtubebtn() {
  Click(GetEngine());
  OpenAddress(youtubeChannel);
}

void MainMenuHandler::SettingBtnClick() {
  Click(GetEngine());
  SetActive(settingPanel, true);
  ShowMainMenu(false);
}

void MainMenuHandler::OkBtnSettingPanel() {
  Click(GetEngine());
  SetActive(settingPanel, false);
  ShowMainMenu(true);
}

void MainMenuHandler::PlayBtnVSP() {
  Click(GetEngine());
  GetEngine().Ads().ShowInterstitial(engine::AdNetwork::kAdMob);
  SetActive(modeSelectionPanel, true);
  ShowShowroom(false);
}

void MainMenuHandler::BackBtnVSP() {
  Click(GetEngine());
  ShowMainMenu(true);
  ShowShowroom(false);
}

void MainMenuHandler::BackBtnMSP() {
  Click(GetEngine());
  SetActive(modeSelectionPanel, false);
  ShowShowroom(true);
}

void MainMenuHandler::BackBtnLSP() {
  Click(GetEngine());
  if (LevelSelectionHandler* levels = LevelSelectionHandler::instance(GetEngine()).Get()) levels->BackBtnClick();
  SetActive(modeSelectionPanel, true);
  SetActive(levelSelectionPanel, false);
}

void MainMenuHandler::SplashWork() {
  SetActive(splash, false);
  ShowMainMenu(true);
}

}  // namespace game
