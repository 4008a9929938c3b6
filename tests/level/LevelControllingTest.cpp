/*
 * Checks a run from its start to its end: which world, level and vehicle the stored choices switch
 * on, how the fuel gauge leads to a warning, a refill offer or a failure, and what a win, a
 * failure or time-up pays and shows. Stored choices are written before the scene loads because the
 * controller reads them at its start. The tank is changed after the first frame and followed by
 * further frames, so that the gauge can take the new value and be tested. A run ends once, so
 * tests that need another ending load the scene again.
 */
#include "level/LevelControlling.h"
#include "level/LevelFixture.h"

namespace game::testing {
namespace {

using LevelControllingTest = LevelFixture;

// Each choice is 1 rather than the default 0, so a controller that ignored the stored values would
// fail here. Mode 1 is the off-road world.
TEST_F(LevelControllingTest, StartSwitchesOnTheChosenWorldLevelAndVehicle) {
  Store("SelectedMode", 1);
  Store("SelectedLevelSelectedMode", 1);
  Store("SelectedVehicle", 1);
  Store("Coins", 1234);
  Boot();
  EXPECT_FALSE(On(Controller().cityMode));
  EXPECT_TRUE(On(Controller().offRoadMode));
  EXPECT_TRUE(On(scene_.offroadLevels[1]));
  EXPECT_FALSE(On(scene_.offroadLevels[0]));
  EXPECT_TRUE(On(scene_.vehicles[1]));
  EXPECT_FALSE(On(scene_.vehicles[0]));
  EXPECT_EQ(engine_.Skybox(), Controller().offRoadSkyBoxMat);
  EXPECT_FLOAT_EQ(engine_.ListenerVolume(), 1);
  EXPECT_EQ(Label(Ui().coinsScoreTxt), "1234");
  EXPECT_EQ(Controller().passengerNo, 0);
}

// Values the game never writes fall back to the first level / vehicle and are stored so.
TEST_F(LevelControllingTest, OutOfRangeStoredChoicesFallBackAndAreWrittenBack) {
  struct Case {
    int level, vehicle, mode;
    int storedLevel, storedVehicle;
  };
  // A level above the range goes to the last one, 12 to 9, and one below goes to 0. A vehicle
  // outside the range goes to 0 on either side, so 7 does not become the last vehicle. A valid
  // level survives a bad vehicle, as in the fourth case. Mode 5 selects neither world.
  for (Case c :
       {Case{-3, 0, 0, 0, 0}, Case{12, 0, 0, 9, 0}, Case{0, 7, 0, 0, 0}, Case{1, -1, 1, 1, 0}, Case{0, 0, 5, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " vehicle " << c.vehicle << " mode " << c.mode);
    Store("SelectedLevelSelectedMode", c.level);
    Store("SelectedVehicle", c.vehicle);
    Store("SelectedMode", c.mode);
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("GamePlay 1"));
    Frames(2);
    EXPECT_EQ(Prefs().SelectedLevel(), c.storedLevel);
    EXPECT_EQ(Prefs().VehicleSelected(), c.storedVehicle);
    EXPECT_TRUE(On(scene_.vehicles[static_cast<size_t>(c.storedVehicle)]));
    // Level 9 is a valid stored choice, but the fixture builds two levels per mode, so there is no
    // object to look up for it.
    if (c.mode == 0 && c.storedLevel < kLevelsPerMode) {
      EXPECT_TRUE(On(scene_.cityLevels[static_cast<size_t>(c.storedLevel)]));
    }
    if (c.mode == 5) {
      EXPECT_FALSE(On(Controller().cityMode));
      EXPECT_FALSE(On(Controller().offRoadMode));
    }
  }
}

// The gauge holds tank / 100 in single precision and is compared with double constants.
TEST_F(LevelControllingTest, FuelThresholds) {
  struct Case {
    float tank;
    bool warning, offer, failed;
  };
  // The edges depend on rounding. 35 gives 0.35f, a hair below the double 0.35, and warns; 20
  // gives 0.2f, a hair above 0.2, and brings no offer. 0.01 gives a gauge of about 0.0001 and
  // fails the run, while 0.02 still gets the offer. Between 0.2 and 0.3 nothing is shown.
  for (Case c : {Case{36, false, false, false}, Case{35, true, false, false}, Case{30, true, false, false},
                 Case{20, false, false, false}, Case{19.99f, false, true, false}, Case{0.02f, false, true, false},
                 Case{0.01f, false, false, true}}) {
    SCOPED_TRACE(::testing::Message() << "tank " << c.tank);
    // A failure pays 150 into the store, which outlives the scene, so the balance is cleared for
    // each case.
    Store("Coins", 0);
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("GamePlay 1"));
    Frames(1);
    Tank().fuel = c.tank;
    // The gauge is tested before it is refreshed from the tank, so a new tank value takes effect a
    // frame late; one frame would not be enough.
    Frames(3);
    EXPECT_EQ(Controller().oneTimeWarnImg, c.warning);
    EXPECT_EQ(On(engine::Handle<engine::Object>(&Ui().fuelWarnImg->GetObject())), c.warning);
    EXPECT_EQ(On(Ui().fuelPanel), c.offer);
    EXPECT_EQ(Controller().oneTimeFuel, c.offer);
    EXPECT_EQ(Controller().oneTimeFail, c.failed);
    EXPECT_EQ(On(Ui().levelFailPanel), c.failed);
    if (c.offer) {
      // The offer stops time completely, whereas a failure leaves it creeping at 0.0001.
      EXPECT_FLOAT_EQ(engine_.Schedule().TimeScale(), 0);
      EXPECT_FLOAT_EQ(engine_.ListenerVolume(), 0);
      EXPECT_FALSE(On(Ui().gamePlayControlsPanel));
    }
    if (c.failed) {
      EXPECT_FLOAT_EQ(engine_.Schedule().TimeScale(), 0.0001f);
      EXPECT_EQ(Prefs().CoinsEarned(), 150);
    }
  }
}

TEST_F(LevelControllingTest, FirstFrameTestsTheAuthoredGauge) {
  // Has to be set before Boot, because the HUD is built with this fill. 0.33 lies in the warning
  // band between 0.30 and 0.35.
  authoredFuelFill = 0.33f;
  Boot();
  EXPECT_TRUE(Controller().oneTimeWarnImg) << "a full tank, but the authored gauge was in the warning band";
  EXPECT_FLOAT_EQ(Fuel(), 1);
}

TEST_F(LevelControllingTest, OfferOpensOnceThenTheDryTankFails) {
  Boot();
  Tank().fuel = 10;
  Frames(2);
  ASSERT_TRUE(On(Ui().fuelPanel));
  // Closing the offer lets time run again but keeps the mark that it was shown, so the tank of 5
  // below, well inside the offer's range, opens nothing.
  scene_.buttons->OkBtnNotEnoughCashP();
  Frames(2);
  EXPECT_FALSE(On(Ui().fuelPanel));
  Tank().fuel = 5;
  Frames(2);
  EXPECT_FALSE(On(Ui().fuelPanel)) << "no second offer in one run";
  Tank().fuel = 0;
  Frames(3);
  EXPECT_TRUE(On(Ui().levelFailPanel));
  EXPECT_EQ(Prefs().CoinsEarned(), 150);
}

TEST_F(LevelControllingTest, TankAlreadyDryAtTheThresholdFailsWithoutOffer) {
  Boot();
  // This makes the gauge 0.00005, under the failure limit at once. The gauge is also below the
  // offer's limit, so the failure has to take precedence.
  Tank().fuel = 0.005f;
  Frames(3);
  EXPECT_FALSE(Controller().oneTimeFuel);
  EXPECT_TRUE(On(Ui().levelFailPanel));
}

TEST_F(LevelControllingTest, AFailureWithNoCauseNamedLeavesTheCauseBlank) {
  Boot();
  Controller().LevelFailed();
  EXPECT_TRUE(On(Ui().levelFailPanel));
  EXPECT_EQ(Label(Ui().lfCauseTxt), "");
}

TEST_F(LevelControllingTest, EndScreenTimeText) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Seconds are cut off, not rounded, so 59.9 gives 0:59, and minutes do not roll over into hours.
  // Negative times show as zero. The huge value is held at 1,000,000,000 seconds, which is
  // 16666666 minutes and 40 seconds.
  for (Case c : {Case{59.9f, "0:59"}, Case{125, "2:05"}, Case{60, "1:00"}, Case{600, "10:00"}, Case{0, "0:00"},
                 Case{3599.5f, "59:59"}, Case{-3, "0:00"}, Case{1e30f, "16666666:40"}})
    EXPECT_EQ(LevelControlling::TimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(LevelControllingTest, CompletingTheHighestUnlockedLevelUnlocksTheNext) {
  struct Case {
    int level, unlocked, expected;
  };
  // level is a zero-based index and unlocked is a count, so finishing index 3 with 4 unlocked
  // opens the fifth. Index 9 with 10 unlocked has nothing left to open, and replaying index 2 with
  // 6 unlocked changes nothing.
  for (Case c : {Case{3, 4, 5}, Case{9, 10, 10}, Case{2, 6, 6}, Case{0, 1, 2}}) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " unlocked " << c.unlocked);
    Store("SelectedMode", 1);
    Store("UnlockedLevel0", 3);
    Store("UnlockedLevel1", c.unlocked);
    Store("SelectedLevelSelectedMode", c.level);
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("GamePlay 1"));
    Frames(1);
    Controller().LevelCompleted();
    EXPECT_EQ(store_.Read("UnlockedLevel1"), c.expected);
    EXPECT_EQ(store_.Read("UnlockedLevel0"), 3) << "the other mode is untouched";
  }
}

TEST_F(LevelControllingTest, CompletionPaysShowsTheBalanceAndFadesTheAudio) {
  Store("Coins", 40);
  Boot();
  Controller().total_time_play = 125.4f;
  Controller().LevelCompleted();
  EXPECT_FLOAT_EQ(engine_.Schedule().TimeScale(), 0.0001f);
  // The win adds 500 to the 40 already stored, and the end screen shows this balance rather than
  // the reward alone.
  EXPECT_EQ(Prefs().CoinsEarned(), 540);
  EXPECT_EQ(Label(Ui().lcCoinsEarnedTxt), "540");
  EXPECT_EQ(Label(Ui().lcTimeTxt), "2:05");
  EXPECT_TRUE(On(Ui().levelCompletePanel));
  EXPECT_FALSE(On(Ui().gamePlayControlsPanel));
  EXPECT_FALSE(On(scene_.busAudio[0]));
  EXPECT_EQ(observer_.Plays("levelCompleteSound"), 1);
  EXPECT_EQ(observer_.Ads(engine::AdKind::Interstitial, engine::AdNetwork::kAdMob), 1);
  // The win left time almost at a standstill, and the audio change waits on game time. At normal
  // speed the volume is still 1 after 1.1 s and has reached 0 by 1.3 s.
  engine_.Schedule().SetTimeScale(1);
  Seconds(1.1);
  EXPECT_FLOAT_EQ(engine_.ListenerVolume(), 1);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(engine_.ListenerVolume(), 0);
}

TEST_F(LevelControllingTest, RatingPromptAfterTheThirdSixthAndNinthLevel) {
  for (int level = 0; level <= 9; ++level) {
    SCOPED_TRACE(level);
    Store("SelectedLevelSelectedMode", level);
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("GamePlay 1"));
    Frames(1);
    Controller().LevelCompleted();
    // These are the indexes where level + 1 is a multiple of three. Where the prompt opens, the
    // time scale also goes back to 1 instead of staying at 0.0001.
    const bool expected = level == 2 || level == 5 || level == 8;
    EXPECT_EQ(On(Ui().rateUsPanel), expected);
    EXPECT_FLOAT_EQ(engine_.Schedule().TimeScale(), expected ? 1.0f : 0.0001f);
  }
}

TEST_F(LevelControllingTest, NoRatingPromptAfterFailTimeUpOrOnceRated) {
  // Completing index 2 would open the prompt, so its absence below comes from the kind of ending
  // or from the stored rating.
  Store("SelectedLevelSelectedMode", 2);
  Boot();
  Controller().LevelFailed();
  EXPECT_FALSE(On(Ui().rateUsPanel));
  ASSERT_TRUE(engine_.Tree().LoadSceneNow("GamePlay 1"));
  Frames(1);
  Controller().TimeUpPanel();
  EXPECT_FALSE(On(Ui().rateUsPanel));
  Store("rateus", 1);
  ASSERT_TRUE(engine_.Tree().LoadSceneNow("GamePlay 1"));
  Frames(1);
  Controller().LevelCompleted();
  EXPECT_FALSE(On(Ui().rateUsPanel));
}

// The first end of a run ends it: a second hazard in the same frame pays nothing more, and
// the countdown running on behind the rating prompt cannot raise time-up over the win.
TEST_F(LevelControllingTest, RunEndsOnlyOnce) {
  Boot();
  Controller().LevelFailed();
  Controller().LevelFailed();
  Controller().LevelCompleted();
  // One failure pays 150; had the other two calls counted as well, the balance would be 800.
  EXPECT_EQ(Prefs().CoinsEarned(), 150);
  EXPECT_EQ(observer_.Ads(engine::AdKind::Interstitial), 1);
  EXPECT_EQ(observer_.Plays("levelFailSound"), 1);
  EXPECT_FALSE(On(Ui().levelCompletePanel));
  EXPECT_TRUE(Controller().LevelEnded());
}

TEST_F(LevelControllingTest, CountdownBehindTheRatingPromptDoesNotRaiseTimeUp) {
  Store("SelectedLevelSelectedMode", 2);
  // The low frame rate keeps the long wait cheap: 175 s at 20 fps take 3500 frames.
  Boot(20);
  Controller().LevelCompleted();
  ASSERT_FLOAT_EQ(engine_.Schedule().TimeScale(), 1);
  Seconds(175, 20);
  EXPECT_LT(scene_.countdown->Mins(), 0) << "the countdown did run out";
  EXPECT_FALSE(On(Ui().timeUpPanel));
  // Just the 500 for the win; time-up added no payment of its own.
  EXPECT_EQ(Prefs().CoinsEarned(), 500);
  EXPECT_EQ(observer_.Ads(engine::AdKind::Interstitial), 1);
}

TEST_F(LevelControllingTest, DryTankAfterTheWinLeavesTheEndScreenAlone) {
  // With the prompt open the time scale is 1, so the frames after the tank runs dry pass at normal
  // speed and would show a late failure.
  Store("SelectedLevelSelectedMode", 2);
  Boot();
  Controller().LevelCompleted();
  Tank().fuel = 0;
  Frames(3);
  EXPECT_FLOAT_EQ(engine_.Schedule().TimeScale(), 1) << "the rating prompt's time scale stays";
  EXPECT_FALSE(On(Ui().levelFailPanel));
  EXPECT_FALSE(On(Ui().fuelPanel));
}

}  // namespace
}  // namespace game::testing
