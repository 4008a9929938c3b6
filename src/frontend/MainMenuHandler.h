/*
 * Declares the menu's controller, which holds handles to the panels, the music source with its
 * tracks, and the outward addresses. Start prepares the scene and later triggers SplashWork, after
 * which the button methods switch panels or open an address. The private helpers keep paired
 * panels in step. The tables at the end attach text names to the methods and to the handle and
 * track members; the addresses are not among them.
 */
#pragma once
// The hub of the menu scene: start-up (time scale, volume, banner, splash, menu music) and the
// buttons that move between the menu's panels. Which panel is active is the only screen state.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/FrontendAddresses.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace game {

class MainMenuHandler : public engine::Declared<MainMenuHandler> {
 public:
  /// The handler of the loaded menu scene; set once before its first frame.
  static engine::Handle<MainMenuHandler>& instance(engine::Engine& engine);

  engine::Handle<engine::AudioSource> radioMusicSource;
  // Borrowed pointers: the handler never frees them, so the clips must stay alive as long as they
  // can be chosen.
  std::vector<const engine::AudioClip*> radioMusicClip;
  // Switched together with mainMenu3DPanel through ShowMainMenu; changing one alone would leave
  // half of the screen behind.
  engine::Handle<engine::Object> mainMenuPanel;
  engine::Handle<engine::Object> mainMenu3DPanel;
  // Switched together with vehicleSelection3DPanel through ShowShowroom.
  engine::Handle<engine::Object> vehicleSelectionPanel;
  engine::Handle<engine::Object> vehicleSelection3DPanel;
  engine::Handle<engine::Object> modeSelectionPanel;
  // Closed here by BackBtnLSP, but no method of this class opens it.
  engine::Handle<engine::Object> levelSelectionPanel;
  engine::Handle<engine::Object> exitPanel;
  // Only ever switched off here, so the scene must start with it active for it to be seen.
  engine::Handle<engine::Object> splash;
  engine::Handle<engine::Object> settingPanel;

  /// Outward addresses, set by the content.
  std::string storePage = FrontendAddresses::kStorePage;
  // Needs at least four entries, as MoreApp draws an index from 0 to 3 whatever the size.
  std::vector<std::string> promotedGames = FrontendAddresses::PromotedGames();
  std::string privacyPolicyPage = FrontendAddresses::kPrivacyPolicy;
  std::string facebookPage = FrontendAddresses::kFacebook;
  std::string youtubeChannel = FrontendAddresses::kYoutube;

  // The methods from here to BackBtnLSP each play the click sound before acting.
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
  // Runs from the timer set in Start and is also bound by name; it plays no click.
  void SplashWork();

  std::string_view ClassName() const override { return "MainMenuHandler"; }
  bool IsGameComponent() const override { return true; }

  void Start() override;

 private:
  // Shared step behind MoreGamesBtnMMP, which has already played the click.
  void MoreApp();
  void StartMenuMusic();
  void ShowMainMenu(bool shown);
  void ShowShowroom(bool shown);
  void OpenAddress(std::string_view address);

 public:
  // Each string is separate from the method it binds, so renaming a method does not change the
  // name it is bound under.
  static constexpr engine::Operation<MainMenuHandler> kOperations[] = {
      engine::Bind<&MainMenuHandler::StartBtnMMP>("StartBtnMMP"),
      engine::Bind<&MainMenuHandler::ExitBtnMMP>("ExitBtnMMP"),
      engine::Bind<&MainMenuHandler::YesBtnExitPanel>("YesBtnExitPanel"),
      engine::Bind<&MainMenuHandler::NotNowBtnExitPanel>("NotNowBtnExitPanel"),
      engine::Bind<&MainMenuHandler::MoreGamesBtnMMP>("MoreGamesBtnMMP"),
      engine::Bind<&MainMenuHandler::RateUsBtnMMP>("RateUsBtnMMP"),
      engine::Bind<&MainMenuHandler::PrivacyPolicy>("PrivacyPolicy"),
      engine::Bind<&MainMenuHandler::FBbtn>("FBbtn"),
      engine::Bind<&MainMenuHandler::Youtubebtn>("Youtubebtn"),
      engine::Bind<&MainMenuHandler::SettingBtnClick>("SettingBtnClick"),
      engine::Bind<&MainMenuHandler::OkBtnSettingPanel>("OkBtnSettingPanel"),
      engine::Bind<&MainMenuHandler::PlayBtnVSP>("PlayBtnVSP"),
      engine::Bind<&MainMenuHandler::BackBtnVSP>("BackBtnVSP"),
      engine::Bind<&MainMenuHandler::BackBtnMSP>("BackBtnMSP"),
      engine::Bind<&MainMenuHandler::BackBtnLSP>("BackBtnLSP"),
      engine::Bind<&MainMenuHandler::SplashWork>("SplashWork"),
  };
  static constexpr engine::DumpField<MainMenuHandler> kFields[] = {
      engine::Field<&MainMenuHandler::radioMusicSource>("radioMusicSource"),
      engine::Field<&MainMenuHandler::radioMusicClip>("radioMusicClip"),
      engine::Field<&MainMenuHandler::mainMenuPanel>("mainMenuPanel"),
      engine::Field<&MainMenuHandler::mainMenu3DPanel>("mainMenu3DPanel"),
      engine::Field<&MainMenuHandler::vehicleSelectionPanel>("vehicleSelectionPanel"),
      engine::Field<&MainMenuHandler::vehicleSelection3DPanel>("vehicleSelection3DPanel"),
      engine::Field<&MainMenuHandler::modeSelectionPanel>("modeSelectionPanel"),
      engine::Field<&MainMenuHandler::levelSelectionPanel>("levelSelectionPanel"),
      engine::Field<&MainMenuHandler::exitPanel>("exitPanel"),
      engine::Field<&MainMenuHandler::splash>("splash"),
      engine::Field<&MainMenuHandler::settingPanel>("settingPanel"),
  };
};

}  // namespace game
