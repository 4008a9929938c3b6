#include "frontend/MainMenuHandler.h"

#include <algorithm>
#include <array>
#include <string>

#include "frontend/LevelSelectionHandler.h"
#include "platform/ads/AdsService.h"
#include "platform/core/FieldTable.h"
#include "platform/core/FieldWriter.h"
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

void MainMenuHandler::Describe(engine::FieldWriter& out) const {
  using Self = MainMenuHandler;
  static constexpr engine::DumpField<Self> kFields[] = {
      {"radioMusicSource", engine::Member<&Self::radioMusicSource>},
      {"radioMusicClip", engine::Member<&Self::radioMusicClip>},
      {"mainMenuPanel", engine::Member<&Self::mainMenuPanel>},
      {"mainMenu3DPanel", engine::Member<&Self::mainMenu3DPanel>},
      {"vehicleSelectionPanel", engine::Member<&Self::vehicleSelectionPanel>},
      {"vehicleSelection3DPanel", engine::Member<&Self::vehicleSelection3DPanel>},
      {"modeSelectionPanel", engine::Member<&Self::modeSelectionPanel>},
      {"levelSelectionPanel", engine::Member<&Self::levelSelectionPanel>},
      {"exitPanel", engine::Member<&Self::exitPanel>},
      {"splash", engine::Member<&Self::splash>},
      {"settingPanel", engine::Member<&Self::settingPanel>},
  };
  engine::WriteFields(out, *this, kFields);
}

engine::CallResult MainMenuHandler::Call(std::string_view operation, const engine::Args& args) {
  using Self = MainMenuHandler;
  static const std::array<engine::Operation<Self>, 16> kOperations{{
      {"StartBtnMMP", "", [](Self& s, const engine::Args&) { s.StartBtnMMP(); }},
      {"ExitBtnMMP", "", [](Self& s, const engine::Args&) { s.ExitBtnMMP(); }},
      {"YesBtnExitPanel", "", [](Self& s, const engine::Args&) { s.YesBtnExitPanel(); }},
      {"NotNowBtnExitPanel", "", [](Self& s, const engine::Args&) { s.NotNowBtnExitPanel(); }},
      {"MoreGamesBtnMMP", "", [](Self& s, const engine::Args&) { s.MoreGamesBtnMMP(); }},
      {"RateUsBtnMMP", "", [](Self& s, const engine::Args&) { s.RateUsBtnMMP(); }},
      {"PrivacyPolicy", "", [](Self& s, const engine::Args&) { s.PrivacyPolicy(); }},
      {"FBbtn", "", [](Self& s, const engine::Args&) { s.FBbtn(); }},
      {"Youtubebtn", "", [](Self& s, const engine::Args&) { s.Youtubebtn(); }},
      {"SettingBtnClick", "", [](Self& s, const engine::Args&) { s.SettingBtnClick(); }},
      {"OkBtnSettingPanel", "", [](Self& s, const engine::Args&) { s.OkBtnSettingPanel(); }},
      {"PlayBtnVSP", "", [](Self& s, const engine::Args&) { s.PlayBtnVSP(); }},
      {"BackBtnVSP", "", [](Self& s, const engine::Args&) { s.BackBtnVSP(); }},
      {"BackBtnMSP", "", [](Self& s, const engine::Args&) { s.BackBtnMSP(); }},
      {"BackBtnLSP", "", [](Self& s, const engine::Args&) { s.BackBtnLSP(); }},
      {"SplashWork", "", [](Self& s, const engine::Args&) { s.SplashWork(); }},
  }};
  return engine::Dispatch(*this, operation, args, kOperations);
}

}  // namespace game
