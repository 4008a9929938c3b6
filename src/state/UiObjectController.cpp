#include "state/UiObjectController.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldWriter.h"

namespace game {

UiObjectController* UiObjectController::Instance(engine::Engine& engine) { return instance(engine).Lookup(); }

void UiObjectController::Awake() {
  if (!instance(GetEngine()).Get()) {
    instance(GetEngine()).Store(*this);
    return;
  }
  if (!instance(GetEngine()).Holds(this)) GetEngine().Destroy(GetObject());
}

namespace {
void SourceField(engine::FieldWriter& out, std::string_view name, const engine::Handle<engine::AudioSource>& source) {
  const engine::AudioSource* target = source.Get();
  out.ObjectRef(name, target ? &target->GetObject() : nullptr);
}
}  // namespace

void UiObjectController::Describe(engine::FieldWriter& out) const {
  out.Field("gamePlayControlsPanel", gamePlayControlsPanel);
  out.Field("leftJoyStickPanel", leftJoyStickPanel);
  out.Field("levelPausePanel", levelPausePanel);
  out.Field("levelCompletePanel", levelCompletePanel);
  out.Field("levelFailPanel", levelFailPanel);
  out.Field("timeUpPanel", timeUpPanel);
  out.Field("rateUsPanel", rateUsPanel);
  out.Field("fuelPanel", fuelPanel);
  out.Field("fuelUpgradePanel", fuelUpgradePanel);
  out.Field("notEnoughCashPanel", notEnoughCashPanel);
  out.Field("objectivePanel", objectivePanel);
  out.Field("objectiveText", objectiveText);
  out.Field("coinsScoreTxt", coinsScoreTxt);
  out.Field("fuelpriceDecutedTxt", fuelpriceDecutedTxt);
  SourceField(out, "typingSound", typingSound);
  out.Field("musicContainer", musicContainer);
  out.Field("okBtnOPanel", okBtnOPanel);
  out.Field("parkingImgOutside", parkingImgOutside);
  out.Field("parkingImgFill", parkingImgFill);
  out.Field("fuel", fuel);
  out.Field("blinkImg", blinkImg);
  out.Field("fuelWarnImg", fuelWarnImg);
  out.Field("leftIndicator", leftIndicator);
  out.Field("rightIndicator", rightIndicator);
  out.Field("hazardImg", hazardImg);
  out.Field("leftArrowInd", leftArrowInd);
  out.Field("rightArrowInd", rightArrowInd);
  out.Field("lcCoinsEarnedTxt", lcCoinsEarnedTxt);
  out.Field("lfCoinsEarnedTxt", lfCoinsEarnedTxt);
  out.Field("tuCoinsEarnedTxt", tuCoinsEarnedTxt);
  out.Field("lcTimeTxt", lcTimeTxt);
  out.Field("lfTimeTxt", lfTimeTxt);
  out.Field("tuTimeTxt", tuTimeTxt);
  out.Field("distRemaining", distRemaining);
}

}  // namespace game
