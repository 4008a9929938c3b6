#include "level/LevelFixture.h"
#include "level/TimeUPHandler.h"

namespace game::testing {
namespace {

using TimeUPHandlerTest = LevelFixture;

TEST_F(TimeUPHandlerTest, FirstLabelIsWrittenAfterTheFirstFrame) {
  Boot();
  EXPECT_EQ(Label(scene_.countdown->timetext), "08 : 49");
}

TEST_F(TimeUPHandlerTest, LevelOneRunsOutOnceAfterAbout165SecondsAndNeverShowsZeroSeconds) {
  Store("SelectedLevelSelectedMode", 1);
  Boot(50);
  EXPECT_EQ(scene_.countdown->Mins(), 2);
  bool saw0201 = false, saw0159 = false, saw0009 = false;
  double timeUpAt = -1;
  int coinsAtTimeUp = -1;
  for (int frame = 0; frame < 50 * 170; ++frame) {
    Frames(1, 50);
    const std::string label = Label(scene_.countdown->timetext);
    EXPECT_NE(label, "02 : 00");
    EXPECT_NE(label, "01 : 00");
    saw0201 |= label == "02 : 01";
    saw0159 |= label == "01 : 59";
    saw0009 |= label == "00 : 09";
    if (timeUpAt < 0 && On(Ui().timeUpPanel)) {
      timeUpAt = engine_.Schedule().GameTime();
      coinsAtTimeUp = Prefs().CoinsEarned();
      EXPECT_EQ(label, "00 : 00") << "never a negative minute";
      engine_.Schedule().SetTimeScale(1);  // keep counting to prove it fires once
    }
  }
  EXPECT_TRUE(saw0201 && saw0159 && saw0009);
  EXPECT_EQ(Label(scene_.countdown->timetext), "00 : 00") << "still zero long after time-up";
  EXPECT_EQ(scene_.countdown->Mins(), -1);
  EXPECT_NEAR(timeUpAt, 165, 0.1);
  EXPECT_EQ(coinsAtTimeUp, 100);
  EXPECT_EQ(Prefs().CoinsEarned(), 100);
  EXPECT_EQ(observer_.Ads(engine::AdKind::Interstitial), 1);
}

TEST_F(TimeUPHandlerTest, StandsStillWhilePaused) {
  Boot();
  scene_.buttons->PauseBtnPressed();
  Frames(1);
  const std::string before = Label(scene_.countdown->timetext);
  Frames(1000);
  EXPECT_EQ(Label(scene_.countdown->timetext), before);
}

TEST_F(TimeUPHandlerTest, LevelOutsideTheTableRunsOutAtOnce) {
  Boot();
  // The level controller keeps the stored index in 0..9; an index reaching the countdown
  // from elsewhere leaves both counters at 0.
  Store("SelectedLevelSelectedMode", 10);
  TimeUPHandler& countdown = *scene_.countdown;
  countdown.SetEnabled(false);
  engine::Object& other = engine_.Tree().CreateObject("OtherCountdown");
  auto& fresh = other.AddComponent<TimeUPHandler>();
  Frames(1);
  EXPECT_EQ(fresh.Level(), 10);
  EXPECT_TRUE(On(Ui().timeUpPanel));
}

}  // namespace
}  // namespace game::testing
