#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "frontend/VehicleSelectionHandler.h"

namespace game::testing {
namespace {

class VehicleSelectionHandlerTest : public MenuFixture {
 protected:
  VehicleSelectionHandler& Showroom() { return *scene_.showroom; }
  void OpenShowroom() {
    scene_.menu->StartBtnMMP();
    Frames(1);
  }
  std::string Price() { return Showroom().vehiclePriceTxt->Value(); }
  std::string Coins() { return Showroom().coinsTxt->Value(); }
  bool LockShown() { return Showroom().lockImg->Shown(); }
  int ActiveModel() {
    int active = -1;
    for (size_t i = 0; i < Showroom().vehiclesArray.size(); ++i)
      if (Showroom().vehiclesArray[i]->ActiveSelf()) active = active == -1 ? static_cast<int>(i) : -2;
    return active;
  }
  void ExpectOwnedLook() {
    EXPECT_TRUE(On(Showroom().playBtn));
    EXPECT_FALSE(On(Showroom().buyBtn));
    EXPECT_FALSE(LockShown());
  }
  void ExpectLockedLook(const std::string& price) {
    EXPECT_EQ(Price(), price);
    EXPECT_FALSE(On(Showroom().playBtn));
    EXPECT_TRUE(On(Showroom().buyBtn));
    EXPECT_TRUE(LockShown());
  }
  void ExpectBars(size_t vehicle) {
    EXPECT_FLOAT_EQ(Showroom().speedImg->FillAmount(), speeds[vehicle]);
    EXPECT_FLOAT_EQ(Showroom().accelerationImg->FillAmount(), accelerations[vehicle]);
    EXPECT_FLOAT_EQ(Showroom().brakingImg->FillAmount(), brakings[vehicle]);
    EXPECT_FLOAT_EQ(Showroom().handlingImg->FillAmount(), handlings[vehicle]);
  }
};

TEST_F(VehicleSelectionHandlerTest, FirstLaunchShowsVehicleZeroPlayable) {
  Store("Coins", 40);
  Boot();
  OpenShowroom();
  EXPECT_EQ(Showroom().vehicleNumber, 0);
  EXPECT_EQ(Coins(), "40");
  ExpectOwnedLook();
  ExpectBars(0);
  EXPECT_FALSE(Interactable(Showroom().prevVehicleBtn));
  EXPECT_TRUE(Interactable(Showroom().nextVehicleBtn));
}

// Vehicle 0 is the free starter: a price entry on it never locks it.
TEST_F(VehicleSelectionHandlerTest, VehicleZeroStaysPlayableWhateverItsPrice) {
  prices[0] = 50;
  Boot();
  OpenShowroom();
  Showroom().NextVehicleBtn();
  Showroom().PreviousVehicleBtn();
  Frames(1);
  ExpectOwnedLook();
}

TEST_F(VehicleSelectionHandlerTest, BrowsingStopsAtBothEndsWithoutWrapping) {
  Boot();
  OpenShowroom();
  const int clicks = observer_.Plays("btnClickSound");
  Showroom().PreviousVehicleBtn();
  EXPECT_EQ(Showroom().vehicleNumber, 0);
  EXPECT_EQ(observer_.Plays("btnClickSound"), clicks);

  Showroom().NextVehicleBtn();
  Frames(1);
  EXPECT_EQ(Showroom().vehicleNumber, 1);
  EXPECT_EQ(Showroom().currentVehicle, 1);
  EXPECT_EQ(ActiveModel(), 1);
  ExpectLockedLook("100");
  ExpectBars(1);
  EXPECT_TRUE(Interactable(Showroom().prevVehicleBtn));

  Showroom().NextVehicleBtn();
  Showroom().NextVehicleBtn();
  Frames(1);
  EXPECT_EQ(Showroom().vehicleNumber, 2);
  EXPECT_EQ(ActiveModel(), 2);
  EXPECT_EQ(observer_.Plays("btnClickSound"), clicks + 2);
  EXPECT_FALSE(Interactable(Showroom().nextVehicleBtn));
  ExpectLockedLook("300");
}

TEST_F(VehicleSelectionHandlerTest, SingleVehicleDisablesBothBrowseButtons) {
  vehicleCount = 1;
  Boot();
  OpenShowroom();
  EXPECT_FALSE(Interactable(Showroom().nextVehicleBtn));
  EXPECT_FALSE(Interactable(Showroom().prevVehicleBtn));
  Showroom().NextVehicleBtn();
  EXPECT_EQ(Showroom().vehicleNumber, 0);
}

TEST_F(VehicleSelectionHandlerTest, BuyingBelowAtAndAbovePrice) {
  struct Case {
    int coins;
    bool bought;
    int coinsAfter;
  };
  for (const Case& c : {Case{99, false, 99}, Case{100, true, 0}, Case{250, true, 150}}) {
    SCOPED_TRACE(c.coins);
    store_ = engine::MemoryStore{};
    Restart();
    Store("Coins", c.coins);
    Boot();
    OpenShowroom();
    Showroom().NextVehicleBtn();
    Showroom().BuySingleVehicleBtn();
    EXPECT_EQ(Prefs().CoinsEarned(), c.coinsAfter);
    EXPECT_EQ(Coins(), std::to_string(c.coinsAfter));
    EXPECT_EQ(On(Showroom().unlockVehicleDialog), !c.bought);
    EXPECT_EQ(observer_.Plays("unlockTruckSound"), c.bought ? 1 : 0);
    EXPECT_EQ(E().Prefs().GetInt("UnlockSingleVehicle1", 0), c.bought ? 1 : 0);
    EXPECT_EQ(On(Showroom().particlesEffect), c.bought);
    if (c.bought) {
      EXPECT_EQ(Price(), " 0 ");
      ExpectOwnedLook();
    } else {
      ExpectLockedLook("100");
    }
    Seconds(1.3);
    EXPECT_FALSE(On(Showroom().particlesEffect));
  }
}

// The effect is the showroom's, but its end is not: leaving at once must not leave it on.
TEST_F(VehicleSelectionHandlerTest, PurchaseEffectGoesOffAfterItsTimeWhateverScreenIsShown) {
  Store("Coins", 500);
  Boot();
  OpenShowroom();
  Showroom().NextVehicleBtn();
  Showroom().BuySingleVehicleBtn();
  ASSERT_TRUE(Showroom().particlesEffect->ActiveSelf());
  Seconds(0.5);
  scene_.menu->BackBtnVSP();
  Seconds(0.8);
  EXPECT_FALSE(Showroom().particlesEffect->ActiveSelf()) << "off 1.2 s after the purchase";
  scene_.menu->StartBtnMMP();
  Frames(1);
  EXPECT_FALSE(On(Showroom().particlesEffect)) << "and still off back in the showroom";
}

TEST_F(VehicleSelectionHandlerTest, PurchaseSurvivesARestartWhichStartsAtVehicleZero) {
  Store("Coins", 500);
  Boot();
  OpenShowroom();
  Showroom().NextVehicleBtn();
  Showroom().BuySingleVehicleBtn();
  Showroom().SelectedVehicle();
  EXPECT_EQ(Prefs().VehicleSelected(), 1);

  Restart();
  Boot();
  OpenShowroom();
  EXPECT_EQ(Showroom().vehicleNumber, 0);
  EXPECT_EQ(ActiveModel(), 0);
  EXPECT_EQ(Coins(), "400");
  Showroom().NextVehicleBtn();
  Frames(1);
  EXPECT_EQ(Price(), " 0 ");
  ExpectOwnedLook();
}

TEST_F(VehicleSelectionHandlerTest, ReopenedShowroomShowsTheVehicleLastShownStillLocked) {
  Store("UnlockSingleVehicle1", 1);
  Boot();
  OpenShowroom();
  Showroom().NextVehicleBtn();
  Showroom().NextVehicleBtn();
  scene_.menu->BackBtnVSP();
  Frames(1);
  OpenShowroom();
  EXPECT_EQ(Showroom().vehicleNumber, 2);
  EXPECT_EQ(ActiveModel(), 2);
  ExpectLockedLook("300");
  ExpectBars(2);
}

TEST_F(VehicleSelectionHandlerTest, RewardedVideoPaysOnlyWhenCompleted) {
  Store("Coins", 10);
  Boot();
  OpenShowroom();
  E().Ads().SetManualRewardedFinish(true);
  Showroom().WatchVideoFunc();
  E().Ads().FinishRewarded(false);
  EXPECT_EQ(Prefs().CoinsEarned(), 10);
  Showroom().WatchVideoFunc();
  E().Ads().FinishRewarded(true);
  EXPECT_EQ(Prefs().CoinsEarned(), 510);
  EXPECT_EQ(Coins(), "510");
  EXPECT_FALSE(On(Showroom().conectionError));
}

TEST_F(VehicleSelectionHandlerTest, NoVideoShowsTheNoticeForOneSecond) {
  Boot();
  OpenShowroom();
  E().Ads().SetRewardedAvailable(false);
  Showroom().WatchVideoFunc();
  EXPECT_TRUE(On(Showroom().conectionError));
  Seconds(0.9);
  EXPECT_TRUE(On(Showroom().conectionError));
  Seconds(0.2);
  EXPECT_FALSE(On(Showroom().conectionError));
  EXPECT_EQ(Prefs().CoinsEarned(), 0);
}

// The menu may be gone by the time a video ends; the callback must not reach a freed screen.
TEST_F(VehicleSelectionHandlerTest, VideoEndingAfterTheMenuWasLeftIsHarmless) {
  Boot();
  OpenShowroom();
  E().Ads().SetManualRewardedFinish(true);
  Showroom().WatchVideoFunc();
  ASSERT_TRUE(E().Tree().LoadSceneNow("GamePlay 1"));
  E().Ads().FinishRewarded(true);
  EXPECT_EQ(Prefs().CoinsEarned(), 0);
}

// Authored lists shorter than the vehicle list: nothing is indexed past its end, a vehicle
// without a price is never sold, and a bar without a value keeps what it shows.
TEST_F(VehicleSelectionHandlerTest, ShortPriceAndValueListsNeverCrash) {
  prices = {0};
  speeds = {0.2f};
  Store("Coins", 1000);
  Boot();
  OpenShowroom();
  Showroom().NextVehicleBtn();
  EXPECT_FALSE(observer_.errors.empty());
  EXPECT_FLOAT_EQ(Showroom().speedImg->FillAmount(), 0.2f);
  EXPECT_FLOAT_EQ(Showroom().brakingImg->FillAmount(), brakings[1]);
  Showroom().BuySingleVehicleBtn();
  EXPECT_EQ(Prefs().CoinsEarned(), 1000);
  EXPECT_EQ(E().Prefs().GetInt("UnlockSingleVehicle1", 0), 0);
  EXPECT_TRUE(On(Showroom().buyBtn));
}

TEST_F(VehicleSelectionHandlerTest, PointerHandlersHideAndShowTheModel) {
  Boot();
  OpenShowroom();
  Showroom().PointerDownClick();
  EXPECT_FALSE(On(Showroom().vehicleObjectP));
  Showroom().PointerUpClick();
  EXPECT_TRUE(On(Showroom().vehicleObjectP));
}

}  // namespace
}  // namespace game::testing
