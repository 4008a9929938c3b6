#pragma once
// The hub of the menu scene: start-up (time scale, volume, banner, splash, menu music) and the
// buttons that move between the menu's panels. Which panel is active is the only screen state.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/FrontendAddresses.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace game {

class MainMenuHandler : public engine::Behaviour {
 public:
  /// The handler of the loaded menu scene; set once before its first frame.
  static engine::Handle<MainMenuHandler>& instance(engine::Engine& engine);

  engine::Handle<engine::AudioSource> radioMusicSource;
  std::vector<const engine::AudioClip*> radioMusicClip;
  engine::Handle<engine::Object> mainMenuPanel;
  engine::Handle<engine::Object> mainMenu3DPanel;
  engine::Handle<engine::Object> vehicleSelectionPanel;
  engine::Handle<engine::Object> vehicleSelection3DPanel;
  engine::Handle<engine::Object> modeSelectionPanel;
  engine::Handle<engine::Object> levelSelectionPanel;
  engine::Handle<engine::Object> exitPanel;
  engine::Handle<engine::Object> splash;
  engine::Handle<engine::Object> settingPanel;

  /// Outward addresses, set by the content.
  std::string storePage = FrontendAddresses::kStorePage;
  std::vector<std::string> promotedGames = FrontendAddresses::PromotedGames();
  std::string privacyPolicyPage = FrontendAddresses::kPrivacyPolicy;
  std::string facebookPage = FrontendAddresses::kFacebook;
  std::string youtubeChannel = FrontendAddresses::kYoutube;

  void StartBtnMMP();
  void ExitBtnMMP();
  void YesBtnExitPanel();
  void NotNowBtnExitPanel();
  void MoreGamesBtnMMP();
  void RateUsBtnMMP();
  void PrivacyPolicy();
  void FBbtn();
  void Youtubebtn();
  void SettingBtnClick();
  void OkBtnSettingPanel();
  void PlayBtnVSP();
  void BackBtnVSP();
  void BackBtnMSP();
  void BackBtnLSP();
  void SplashWork();

  std::string_view ClassName() const override { return "MainMenuHandler"; }
  bool IsGameComponent() const override { return true; }
  void Describe(engine::FieldWriter& out) const override;
  engine::CallResult Call(std::string_view operation, const engine::Args& args) override;

  void Start() override;

 private:
  void MoreApp();
  void StartMenuMusic();
  void ShowMainMenu(bool shown);
  void ShowShowroom(bool shown);
  void OpenAddress(std::string_view address);
};

}  // namespace game
