#include "state/UiObjectController.h"

#include "platform/core/FieldTable.h"
#include "platform/core/FieldWriter.h"
#include "platform/engine/Engine.h"

namespace game {

UiObjectController* UiObjectController::Instance(engine::Engine& engine) { return instance(engine).Lookup(); }

void UiObjectController::Awake() {
  if (!instance(GetEngine()).Get()) {
    instance(GetEngine()).Store(*this);
    return;
  }
  if (!instance(GetEngine()).Holds(this)) GetEngine().Tree().Destroy(GetObject());
}

void UiObjectController::Describe(engine::FieldWriter& out) const {
  using Self = UiObjectController;
  static constexpr engine::DumpField<Self> kFields[] = {
      {"gamePlayControlsPanel", engine::Member<&Self::gamePlayControlsPanel>},
      {"leftJoyStickPanel", engine::Member<&Self::leftJoyStickPanel>},
      {"levelPausePanel", engine::Member<&Self::levelPausePanel>},
      {"levelCompletePanel", engine::Member<&Self::levelCompletePanel>},
      {"levelFailPanel", engine::Member<&Self::levelFailPanel>},
      {"timeUpPanel", engine::Member<&Self::timeUpPanel>},
      {"rateUsPanel", engine::Member<&Self::rateUsPanel>},
      {"fuelPanel", engine::Member<&Self::fuelPanel>},
      {"fuelUpgradePanel", engine::Member<&Self::fuelUpgradePanel>},
      {"notEnoughCashPanel", engine::Member<&Self::notEnoughCashPanel>},
      {"objectivePanel", engine::Member<&Self::objectivePanel>},
      {"objectiveText", engine::Member<&Self::objectiveText>},
      {"coinsScoreTxt", engine::Member<&Self::coinsScoreTxt>},
      {"fuelpriceDecutedTxt", engine::Member<&Self::fuelpriceDecutedTxt>},
      {"typingSound", engine::Member<&Self::typingSound>},
      {"musicContainer", engine::Member<&Self::musicContainer>},
      {"okBtnOPanel", engine::Member<&Self::okBtnOPanel>},
      {"parkingImgOutside", engine::Member<&Self::parkingImgOutside>},
      {"parkingImgFill", engine::Member<&Self::parkingImgFill>},
      {"fuel", engine::Member<&Self::fuel>},
      {"blinkImg", engine::Member<&Self::blinkImg>},
      {"fuelWarnImg", engine::Member<&Self::fuelWarnImg>},
      {"leftIndicator", engine::Member<&Self::leftIndicator>},
      {"rightIndicator", engine::Member<&Self::rightIndicator>},
      {"hazardImg", engine::Member<&Self::hazardImg>},
      {"leftArrowInd", engine::Member<&Self::leftArrowInd>},
      {"rightArrowInd", engine::Member<&Self::rightArrowInd>},
      {"lcCoinsEarnedTxt", engine::Member<&Self::lcCoinsEarnedTxt>},
      {"lfCoinsEarnedTxt", engine::Member<&Self::lfCoinsEarnedTxt>},
      {"tuCoinsEarnedTxt", engine::Member<&Self::tuCoinsEarnedTxt>},
      {"lcTimeTxt", engine::Member<&Self::lcTimeTxt>},
      {"lfTimeTxt", engine::Member<&Self::lfTimeTxt>},
      {"lfCauseTxt", engine::Member<&Self::lfCauseTxt>},
      {"tuTimeTxt", engine::Member<&Self::tuTimeTxt>},
      {"distRemaining", engine::Member<&Self::distRemaining>},
  };
  engine::WriteFields(out, *this, kFields);
}

}  // namespace game
