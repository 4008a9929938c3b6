/*
 * Declares a scene component whose button handlers are bound to text names in one table, which is
 * how a button's operation finds its method. The object itself keeps just the next radio track and
 * the store address; time scale, volume, panels and settings live in the engine, the UI object and
 * the preferences. Handlers can therefore run in whatever order the player presses, with pause and
 * resume working as a pair.
 */
#pragma once
// Every button of the level's HUD and panels, the banner and the typed objective text.

#include <string>
#include <string_view>

#include "platform/core/Declared.h"
#include "platform/core/Task.h"
#include "state/UiObjectController.h"

namespace game {

class GameButtonController : public engine::Declared<GameButtonController> {
 public:
  static constexpr std::string_view kObjectiveText = "Hi, Halvern Go toward Bus passengers are ready for travel.";
  static constexpr float kTypingSeconds = 0.08f;
  static constexpr float kRadioVolume = 0.75f;
  // Sets both the valid range of musicNo and the point where it wraps to 0.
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
  // Takes the text by value so that the coroutine keeps its own copy across the waits. Start
  // launches it; it has no entry in kOperations.
  engine::Task txtCharByChar(std::string objtxt);

  std::string_view ClassName() const override { return "GameButtonController"; }
  bool IsGameComponent() const override { return true; }

  void Start() override;

 private:
  // Const because it changes the UI object's panels, not this component.
  void SetPanel(engine::Handle<engine::Object> UiObjectController::*slot, bool active) const;
  void SetBusAudio(bool on) const;
  void BusAudioOnUnlessSoundOff() const;
  void Click() const;
  void StopIndicator() const;

 public:
  // The strings are the names operations are looked up by, so renaming a method must leave its
  // string alone unless the content changes too.
  static constexpr engine::Operation<GameButtonController> kOperations[] = {
      engine::Bind<&GameButtonController::PauseBtnPressed>("PauseBtnPressed"),
      engine::Bind<&GameButtonController::ResumeBtnPressed>("ResumeBtnPressed"),
      engine::Bind<&GameButtonController::RestartBtnPressed>("RestartBtnPressed"),
      engine::Bind<&GameButtonController::HomeBtnPressed>("HomeBtnPressed"),
      engine::Bind<&GameButtonController::NextBtnPressed>("NextBtnPressed"),
      engine::Bind<&GameButtonController::OKBtnOPPressed>("OKBtnOPPressed"),
      engine::Bind<&GameButtonController::OkBtnNotEnoughCashP>("OkBtnNotEnoughCashP"),
      engine::Bind<&GameButtonController::OkBtnFuelUpgardeP>("OkBtnFuelUpgardeP"),
      engine::Bind<&GameButtonController::Later>("Later"),
      engine::Bind<&GameButtonController::RateNow>("RateNow"),
      engine::Bind<&GameButtonController::HornBtn>("HornBtn"),
      engine::Bind<&GameButtonController::RadioButton>("RadioButton"),
  };
  static constexpr engine::DumpField<GameButtonController> kFields[] = {
      engine::Field<&GameButtonController::musicNo>("musicNo"),
      engine::Field<&GameButtonController::storePageAddress>("storePageAddress"),
  };
};

}  // namespace game
