#include "level/FuelHandling.h"
#include "level/LevelFixture.h"

namespace game::testing {
namespace {

class FuelHandlingTest : public LevelFixture {
 protected:
  /// Boots and opens the refill offer with the given tank.
  void OpenOffer(float tank) {
    Boot();
    Tank().fuel = tank;
    Frames(3);
    ASSERT_TRUE(On(Ui().fuelPanel));
  }
};

TEST_F(FuelHandlingTest, PaidRefillsAtBelowAndAboveTheBalance) {
  struct Option {
    void (FuelHandling::*buy)();
    int price;
    float units;
  };
  const Option options[] = {{&FuelHandling::TenLiterFuelAdded, 1500, 10},
                            {&FuelHandling::TwentyLiterFuelAdded, 2500, 20},
                            {&FuelHandling::ThirtyLiterFuelAdded, 3500, 30},
                            {&FuelHandling::SixtyLiterFuelAdded, 20000, 60},
                            {&FuelHandling::EightyLiterFuelAdded, 25000, 80}};
  for (const Option& option : options) {
    for (int extra : {-1, 0, 1}) {
      SCOPED_TRACE(::testing::Message() << "price " << option.price << " balance " << option.price + extra);
      Store("Coins", option.price + extra);
      ASSERT_TRUE(engine_.Tree().LoadSceneNow("GamePlay 1"));
      Frames(1);
      Tank().fuel = 10;
      Frames(3);
      ASSERT_FLOAT_EQ(engine_.Schedule().TimeScale(), 0);
      (scene_.offer.Get()->*option.buy)();
      const bool paid = extra >= 0;
      EXPECT_EQ(Prefs().CoinsEarned(), paid ? extra : option.price + extra);
      EXPECT_FLOAT_EQ(Tank().fuel, paid ? 10 + option.units : 10);
      EXPECT_EQ(On(Ui().fuelUpgradePanel), paid);
      EXPECT_EQ(On(Ui().notEnoughCashPanel), !paid);
      EXPECT_TRUE(On(Ui().fuelPanel)) << "the offer stays open until its OK button";
      EXPECT_FLOAT_EQ(engine_.Schedule().TimeScale(), paid ? 1.0f : 0.0f);
      EXPECT_FLOAT_EQ(engine_.ListenerVolume(), 0);
      if (paid) {
        EXPECT_EQ(Label(Ui().fuelpriceDecutedTxt), std::to_string(option.price));
        EXPECT_EQ(Label(Ui().coinsScoreTxt), std::to_string(extra));
      }
    }
  }
}

TEST_F(FuelHandlingTest, EightyUnitsFillATankOf19Point5To99Point5) {
  Store("Coins", 30000);
  OpenOffer(19.5f);
  scene_.offer->EightyLiterFuelAdded();
  EXPECT_FLOAT_EQ(Tank().fuel, 99.5f);
  EXPECT_FLOAT_EQ(Fuel(), 0.995f);
  scene_.buttons->OkBtnFuelUpgardeP();
  EXPECT_FALSE(On(Ui().fuelPanel));
  EXPECT_FALSE(On(Ui().fuelUpgradePanel));
  EXPECT_TRUE(On(Ui().gamePlayControlsPanel));
  EXPECT_FLOAT_EQ(engine_.ListenerVolume(), 1);
}

TEST_F(FuelHandlingTest, VideoThatCannotBeShownStillClosesTheOffer) {
  OpenOffer(10);
  engine_.Ads().SetRewardedAvailable(false);
  scene_.offer->WatchVideoFuelAdded();
  ASSERT_FALSE(observer_.logs.empty());
  EXPECT_EQ(observer_.logs.back(), "Closed rewarded from: offline -> Completed False");
  EXPECT_FLOAT_EQ(Tank().fuel, 10);
  EXPECT_FALSE(On(Ui().fuelPanel));
  EXPECT_TRUE(On(Ui().gamePlayControlsPanel));
  EXPECT_FLOAT_EQ(engine_.Schedule().TimeScale(), 1);
  EXPECT_FLOAT_EQ(engine_.ListenerVolume(), 1);
}

TEST_F(FuelHandlingTest, CompletedVideoAddsFiftyUnits) {
  OpenOffer(10);
  engine_.Ads().SetManualRewardedFinish(true);
  scene_.offer->WatchVideoFuelAdded();
  Frames(5);
  EXPECT_TRUE(On(Ui().fuelPanel)) << "waits for the video";
  engine_.Ads().FinishRewarded(true);
  EXPECT_EQ(observer_.logs.back(), "Closed rewarded from: offline -> Completed True");
  EXPECT_FLOAT_EQ(Tank().fuel, 60);
  EXPECT_FLOAT_EQ(Fuel(), 0.6f);
  EXPECT_FALSE(On(Ui().fuelPanel));
}

TEST_F(FuelHandlingTest, VideoClosingAfterTheSceneIsGoneChangesNothing) {
  OpenOffer(10);
  engine_.Ads().SetManualRewardedFinish(true);
  scene_.offer->WatchVideoFuelAdded();
  ASSERT_TRUE(engine_.Tree().LoadScene("MainMenu"));
  Frames(1);
  engine_.Ads().FinishRewarded(true);
  EXPECT_TRUE(observer_.logs.empty() || observer_.logs.back().rfind("Closed rewarded", 0) != 0);
}

}  // namespace
}  // namespace game::testing
