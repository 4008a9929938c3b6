#pragma once
// The run told line by line on an end screen, beside the screen's coins and time: what the
// coin boxes, the checkpoints and the level's reward paid and what fuel cost, adding up to what
// the run earned; the play time against the level's allowance; the stops served and the
// passengers carried. The coin lines count up on screen for a moment when it opens (the
// labels hold the whole numbers at once); a tap shows them whole.

#include <string_view>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace game {

class FuelHandling;

class RunResults : public engine::Declared<RunResults> {
 public:
  static constexpr float kCountSeconds = 0.6f;  ///< real time the coin lines take to count up on screen

  int levelReward = 0;  ///< what the end this screen shows pays (authored per screen)
  engine::Handle<FuelHandling> refill;

  engine::Handle<engine::Text> coinBoxesTxt;
  engine::Handle<engine::Text> checkPointsTxt;
  engine::Handle<engine::Text> rewardTxt;
  engine::Handle<engine::Text> fuelTxt;
  engine::Handle<engine::Text> totalTxt;
  engine::Handle<engine::Text> timeTxt;
  engine::Handle<engine::Text> routeTxt;

  std::string_view ClassName() const override { return "RunResults"; }
  bool IsGameComponent() const override { return true; }

  void OnEnable() override;
  void Update() override;

 private:
  struct Lines {
    int coinBoxes = 0, checkPoints = 0, reward = 0, fuel = 0;
    int Total() const { return coinBoxes + checkPoints + reward - fuel; }
  };
  Lines Gather() const;
  void ShowCoins(const Lines& lines);

 public:
  static constexpr engine::DumpField<RunResults> kFields[] = {
      engine::Field<&RunResults::coinBoxesTxt>("coinBoxesTxt"),
      engine::Field<&RunResults::checkPointsTxt>("checkPointsTxt"),
      engine::Field<&RunResults::rewardTxt>("rewardTxt"),
      engine::Field<&RunResults::fuelTxt>("fuelTxt"),
      engine::Field<&RunResults::totalTxt>("totalTxt"),
      engine::Field<&RunResults::timeTxt>("timeTxt"),
      engine::Field<&RunResults::routeTxt>("routeTxt"),
  };
};

}  // namespace game
