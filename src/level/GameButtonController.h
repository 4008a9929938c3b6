#pragma once
// Every button of the level's HUD and panels, the banner and the typed objective text.

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Task.h"
#include "state/UiObjectController.h"

namespace game {

class GameButtonController : public engine::Behaviour {
 public:
  static constexpr std::string_view kObjectiveText = "Hi, Halvern Go toward Bus passengers are ready for travel.";
  static constexpr float kTypingSeconds = 0.08f;
  static constexpr float kRadioVolume = 0.75f;
  static constexpr int kRadioTracks = 5;

  /// Radio track the next press plays, 0..4.
  int musicNo = 0;
  /// The game's page in the app store, opened by the rating prompt (set by content).
  std::string storePageAddress = "https://bus-game.example/rate";

  void PauseBtnPressed();
  void ResumeBtnPressed();
  void RestartBtnPressed();
  void HomeBtnPressed();
  void NextBtnPressed();
  void OKBtnOPPressed();
  void OkBtnNotEnoughCashP();
  void OkBtnFuelUpgardeP();
  void Later();
  void RateNow();
  void HornBtn(bool click);
  void RadioButton();
  engine::Task txtCharByChar(std::string objtxt);

  std::string_view ClassName() const override { return "GameButtonController"; }
  bool IsGameComponent() const override { return true; }
  void Describe(engine::FieldWriter& out) const override;
  engine::CallResult Call(std::string_view operation, const engine::Args& args) override;

  void Start() override;

 private:
  void SetPanel(engine::Handle<engine::Object> UiObjectController::*slot, bool active) const;
  void SetBusAudio(bool on) const;
  void BusAudioOnUnlessSoundOff() const;
  void Click() const;
  void StopIndicator() const;
};

}  // namespace game
