/*
 * Fills the end screen's labels once, when the screen is enabled: Gather turns the run's counters
 * into coin amounts and ShowCoins writes them with their signs. Play time and route are read
 * straight from the level and the bus. After that Update only waits for a tap, so counters that
 * change while the screen is open do not reach the labels.
 */
#include "level/RunResults.h"

#include <string>

#include "bus/PlayerHandler.h"
#include "level/FuelHandling.h"
#include "level/LevelControlling.h"
#include "level/TimeUPHandler.h"
#include "platform/engine/Engine.h"
#include "state/NumberText.h"
#include "state/PlayTimeText.h"
#include "state/SceneRefs.h"

namespace game {

namespace {

/// "+20", "-1500", "0": a line of coins the way a receipt reads.
std::string_view Signed(NumberText& text, long value) {
  return value > 0 ? text.Labelled("+", value) : text.Int(value);
}

}  // namespace

RunResults::Lines RunResults::Gather() const {
  Lines lines;
  // Without a bus both lines keep their default of 0, and the reward still counts.
  if (PlayerHandler* bus = PlayerHandler::Instance(GetEngine())) {
    lines.coinBoxes = bus->coinBoxesCollected * PlayerHandler::kCoinBoxReward;
    lines.checkPoints = bus->checkPointsPassed * PlayerHandler::kCheckPointReward;
  }
  lines.reward = levelReward;
  // Spending is kept as a positive amount here; Total subtracts it and ShowCoins negates it. Boxes
  // 60, checkpoints 100, reward 500 and fuel 200 total 460, with fuel shown as "-200".
  if (const FuelHandling* offer = refill.Get()) lines.fuel = offer->coinsSpent;
  return lines;
}

void RunResults::OnEnable() {
  ShowCoins(Gather());
  const LevelControlling* level = LevelControlling::Instance(GetEngine());
  const PlayerHandler* bus = PlayerHandler::Instance(GetEngine());
  const float played = level ? level->total_time_play : 0;
  // Worked out from the level number, so no running countdown is needed: level 1 allows 2 min 50
  // s, which is 170 seconds.
  const float allowance = bus ? TimeUPHandler::AllowanceSeconds(bus->levelNo) : 0;
  SetText(timeTxt, PlayTimeText(played) + " of " + PlayTimeText(allowance));
  const int stops = bus ? bus->parkingNumber : 0, seated = level ? level->passengerNo : 0;
  SetText(routeTxt, std::to_string(stops) + (stops == 1 ? " stop, " : " stops, ") + std::to_string(seated) +
                        (seated == 1 ? " passenger" : " passengers"));
}

// A tap shows the counting lines whole at once.
void RunResults::Update() {
  if (!GetEngine().GetInput().Pointer().wentDown) return;
  for (auto* line : {&coinBoxesTxt, &checkPointsTxt, &rewardTxt, &fuelTxt, &totalTxt})
    if (engine::Text* text = line->Get()) text->FinishCountUp();
}

void RunResults::ShowCoins(const Lines& lines) {
  NumberText text;
  SetText(coinBoxesTxt, Signed(text, lines.coinBoxes));
  SetText(checkPointsTxt, Signed(text, lines.checkPoints));
  SetText(rewardTxt, Signed(text, lines.reward));
  SetText(fuelTxt, Signed(text, -lines.fuel));
  SetText(totalTxt, Signed(text, lines.Total()));
}

}  // namespace game
