#pragma once
// The HUD registry: one per gameplay scene, holding the authored widgets the level logic
// reaches without searching the scene. Slots are filled by the scene; the code never assigns one.

#include <array>
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/SceneSlot.h"

namespace game {

class UiObjectController : public engine::Declared<UiObjectController> {
 public:
  engine::Handle<engine::Object> gamePlayControlsPanel;
  engine::Handle<engine::Object> leftJoyStickPanel;
  engine::Handle<engine::Object> levelPausePanel;
  engine::Handle<engine::Object> levelCompletePanel;
  engine::Handle<engine::Object> levelFailPanel;
  engine::Handle<engine::Object> timeUpPanel;
  engine::Handle<engine::Object> rateUsPanel;
  engine::Handle<engine::Object> fuelPanel;
  engine::Handle<engine::Object> fuelUpgradePanel;
  engine::Handle<engine::Object> notEnoughCashPanel;
  engine::Handle<engine::Object> objectivePanel;
  engine::Handle<engine::Text> objectiveText;
  engine::Handle<engine::Text> coinsScoreTxt;
  engine::Handle<engine::Text> fuelpriceDecutedTxt;
  engine::Handle<engine::AudioSource> typingSound;
  engine::Handle<engine::Object> musicContainer;
  engine::Handle<engine::Object> okBtnOPanel;
  engine::Handle<engine::Image> parkingImgOutside;
  engine::Handle<engine::Image> parkingImgFill;
  engine::Handle<engine::Image> fuel;
  engine::Handle<engine::Image> blinkImg;
  engine::Handle<engine::Image> fuelWarnImg;
  engine::Handle<engine::Image> leftIndicator;
  engine::Handle<engine::Image> rightIndicator;
  engine::Handle<engine::Image> hazardImg;
  engine::Handle<engine::Image> leftArrowInd;
  engine::Handle<engine::Image> rightArrowInd;
  engine::Handle<engine::Text> lcCoinsEarnedTxt;
  engine::Handle<engine::Text> lfCoinsEarnedTxt;
  engine::Handle<engine::Text> tuCoinsEarnedTxt;
  engine::Handle<engine::Text> lcTimeTxt;
  engine::Handle<engine::Text> lfTimeTxt;
  engine::Handle<engine::Text> tuTimeTxt;
  /// Under the failed screen's title: what ended the run ("Out of fuel", ...).
  engine::Handle<engine::Text> lfCauseTxt;
  engine::Handle<engine::Text> distRemaining;

  /// The registry of the running gameplay scene, or nullptr when the scene has none.
  static UiObjectController* Instance(engine::Engine& engine);

  std::string_view ClassName() const override { return "UiObjectController"; }
  bool IsGameComponent() const override { return true; }

  void Awake() override;

 private:
  static SceneSlot<UiObjectController> instance(engine::Engine& engine) {
    return SceneSlot<UiObjectController>(engine);
  }

 public:
  static constexpr engine::DumpField<UiObjectController> kFields[] = {
      engine::Field<&UiObjectController::gamePlayControlsPanel>("gamePlayControlsPanel"),
      engine::Field<&UiObjectController::leftJoyStickPanel>("leftJoyStickPanel"),
      engine::Field<&UiObjectController::levelPausePanel>("levelPausePanel"),
      engine::Field<&UiObjectController::levelCompletePanel>("levelCompletePanel"),
      engine::Field<&UiObjectController::levelFailPanel>("levelFailPanel"),
      engine::Field<&UiObjectController::timeUpPanel>("timeUpPanel"),
      engine::Field<&UiObjectController::rateUsPanel>("rateUsPanel"),
      engine::Field<&UiObjectController::fuelPanel>("fuelPanel"),
      engine::Field<&UiObjectController::fuelUpgradePanel>("fuelUpgradePanel"),
      engine::Field<&UiObjectController::notEnoughCashPanel>("notEnoughCashPanel"),
      engine::Field<&UiObjectController::objectivePanel>("objectivePanel"),
      engine::Field<&UiObjectController::objectiveText>("objectiveText"),
      engine::Field<&UiObjectController::coinsScoreTxt>("coinsScoreTxt"),
      engine::Field<&UiObjectController::fuelpriceDecutedTxt>("fuelpriceDecutedTxt"),
      engine::Field<&UiObjectController::typingSound>("typingSound"),
      engine::Field<&UiObjectController::musicContainer>("musicContainer"),
      engine::Field<&UiObjectController::okBtnOPanel>("okBtnOPanel"),
      engine::Field<&UiObjectController::parkingImgOutside>("parkingImgOutside"),
      engine::Field<&UiObjectController::parkingImgFill>("parkingImgFill"),
      engine::Field<&UiObjectController::fuel>("fuel"),
      engine::Field<&UiObjectController::blinkImg>("blinkImg"),
      engine::Field<&UiObjectController::fuelWarnImg>("fuelWarnImg"),
      engine::Field<&UiObjectController::leftIndicator>("leftIndicator"),
      engine::Field<&UiObjectController::rightIndicator>("rightIndicator"),
      engine::Field<&UiObjectController::hazardImg>("hazardImg"),
      engine::Field<&UiObjectController::leftArrowInd>("leftArrowInd"),
      engine::Field<&UiObjectController::rightArrowInd>("rightArrowInd"),
      engine::Field<&UiObjectController::lcCoinsEarnedTxt>("lcCoinsEarnedTxt"),
      engine::Field<&UiObjectController::lfCoinsEarnedTxt>("lfCoinsEarnedTxt"),
      engine::Field<&UiObjectController::tuCoinsEarnedTxt>("tuCoinsEarnedTxt"),
      engine::Field<&UiObjectController::lcTimeTxt>("lcTimeTxt"),
      engine::Field<&UiObjectController::lfTimeTxt>("lfTimeTxt"),
      engine::Field<&UiObjectController::lfCauseTxt>("lfCauseTxt"),
      engine::Field<&UiObjectController::tuTimeTxt>("tuTimeTxt"),
      engine::Field<&UiObjectController::distRemaining>("distRemaining"),
  };
};

}  // namespace game
