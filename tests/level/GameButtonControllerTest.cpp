/*
 * Calls the gameplay buttons' handlers directly and checks what a press leaves behind: time scale,
 * listener volume, panels, stored values, ads and the next scene. A test stores its settings,
 * loads the gameplay scene, runs at least one frame and then presses. Stored values and the time
 * scale are checked right after the press, but a change of scene needs one more frame. For Sound
 * and Music a stored 0 means on and 1 means off.
 */
#include "level/GameButtonController.h"
#include "level/LevelFixture.h"

namespace game::testing {
namespace {

using GameButtonControllerTest = LevelFixture;

TEST_F(GameButtonControllerTest, PauseAndResumeSetTimeScaleVolumeAndBusAudio) {
  // Both settings run because the bus sound has to return on resume with Sound at 0 and stay off
  // with 1, while the listener volume goes back to 1 either way.
  for (int sound : {0, 1}) {
    SCOPED_TRACE(::testing::Message() << "Sound " << sound);
    Store("Sound", sound);
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("GamePlay 1"));
    Frames(1);
    GameButtonController& buttons = *scene_.buttons;
    // The observer lives as long as the test and counts on across both passes, so the check
    // compares with the count taken before the press.
    const int interstitials = observer_.Ads(engine::AdKind::Interstitial, engine::AdNetwork::kAdMob);
    buttons.PauseBtnPressed();
    EXPECT_FLOAT_EQ(engine_.Schedule().TimeScale(), 0.0001f);
    EXPECT_FLOAT_EQ(engine_.ListenerVolume(), 0);
    EXPECT_FALSE(On(scene_.busAudio[0]));
    EXPECT_TRUE(On(Ui().levelPausePanel));
    EXPECT_FALSE(On(Ui().gamePlayControlsPanel));
    EXPECT_EQ(observer_.Ads(engine::AdKind::Interstitial, engine::AdNetwork::kAdMob), interstitials + 1);
    buttons.ResumeBtnPressed();
    EXPECT_FLOAT_EQ(engine_.Schedule().TimeScale(), 1);
    EXPECT_FLOAT_EQ(engine_.ListenerVolume(), 1);
    EXPECT_EQ(On(scene_.busAudio[0]), sound == 0) << "even while the driver still walks";
    EXPECT_FALSE(On(Ui().levelPausePanel));
    EXPECT_TRUE(On(Ui().gamePlayControlsPanel));
  }
  // Two presses in each of the two passes give at least four clicks.
  EXPECT_GE(observer_.Plays("btnClickSound"), 4);
}

TEST_F(GameButtonControllerTest, NextStoresTheFollowingLevelAndTheLastLevelIsReplayed) {
  struct Case {
    int level, storedAfterPress, storedInNewScene;
  };
  // Levels are zero-based indexes. From 9, the last one, the press stores 10 and the new scene's
  // start brings that back to 9, so level 9 is played again. From 4 the press stores 5, which the
  // new scene keeps.
  for (Case c : {Case{4, 5, 5}, Case{9, 10, 9}, Case{0, 1, 1}}) {
    SCOPED_TRACE(c.level);
    Store("SelectedLevelSelectedMode", c.level);
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("GamePlay 1"));
    Frames(1);
    // The handle turns false once this controller is destroyed, which tells a real reload from a
    // scene that simply kept running.
    engine::Handle<LevelControlling> oldController(&Controller());
    scene_.buttons->NextBtnPressed();
    EXPECT_EQ(Prefs().SelectedLevel(), c.storedAfterPress);
    Frames(1);
    EXPECT_FALSE(oldController) << "the gameplay scene was loaded again";
    EXPECT_EQ(Prefs().SelectedLevel(), c.storedInNewScene);
  }
}

TEST_F(GameButtonControllerTest, RestartAndHomeLoadTheirScenes) {
  Boot();
  scene_.buttons->HomeBtnPressed();
  EXPECT_EQ(observer_.Ads(engine::AdKind::Interstitial, engine::AdNetwork::kAppLovin), 1);
  Frames(1);
  EXPECT_EQ(engine_.Tree().ActiveSceneName(), "MainMenu");
  Boot();
  // Puts the clock at the paused value by hand. Restart has to set it back to 1 itself, which is
  // checked before the new scene loads.
  engine_.Schedule().SetTimeScale(0.0001f);
  scene_.buttons->RestartBtnPressed();
  EXPECT_FLOAT_EQ(engine_.Schedule().TimeScale(), 1);
  Frames(1);
  EXPECT_EQ(engine_.Tree().ActiveSceneName(), "GamePlay 1");
}

TEST_F(GameButtonControllerTest, ObjectiveOkBeforeTypingEndsClosesAtOnceAndStartsMusicAndControls) {
  Boot();
  // The fixture builds the controls switched on, so they are hidden first; otherwise the check
  // after OK would pass without the press doing anything.
  game::SetActive(Ui().gamePlayControlsPanel, false);
  // Ten frames at 100 fps make 0.1 s, far short of the 4.56 s between the first and the last
  // character.
  Frames(10);
  scene_.buttons->OKBtnOPPressed();
  EXPECT_FALSE(On(Ui().objectivePanel));
  EXPECT_TRUE(On(Ui().musicContainer));
  EXPECT_TRUE(On(scene_.busAudio[0]));
  EXPECT_TRUE(On(Ui().gamePlayControlsPanel));
  Seconds(5);
  EXPECT_EQ(Label(Ui().objectiveText), GameButtonController::kObjectiveText) << "typing goes on, hidden";
}

TEST_F(GameButtonControllerTest, ObjectiveOkWithMusicAndSoundOffLeavesThemOff) {
  Store("Music", 1);
  Store("Sound", 1);
  Boot();
  scene_.buttons->OKBtnOPPressed();
  EXPECT_FALSE(On(Ui().musicContainer));
  EXPECT_FALSE(On(scene_.busAudio[0]));
}

// 58 characters 0.08 s apart, the panel off 0.08 s after the last: the schedule holds at
// any frame rate, each wait late by at most one frame and never by more in total.
TEST_F(GameButtonControllerTest, TypesOneCharacterEvery80MillisecondsAtAnyFrameRate) {
  // The bounds below rest on this length: 57 gaps of 0.08 s make 4.56 s, and one more wait before
  // the panel closes makes 4.64 s.
  ASSERT_EQ(GameButtonController::kObjectiveText.size(), 58u);
  for (float fps : {30.0f, 60.0f, 100.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("GamePlay 1"));
    double firstAt = -1, lastAt = -1, closedAt = -1;
    // Ends as soon as the panel closes. The cap of 864 frames is 6 s at 144 fps and longer at the
    // lower rates; a panel that never closes leaves closedAt at -1, which fails the lower bound.
    for (int frame = 0; frame < 6 * 144 && closedAt < 0; ++frame) {
      const double frameStart = engine_.Schedule().GameTime();
      Frames(1, fps);
      const size_t typed = Label(Ui().objectiveText).size();
      // The first character comes with the start hook, before the frame's clock moves.
      if (typed >= 1 && firstAt < 0) firstAt = frameStart;
      if (typed == 58 && lastAt < 0) lastAt = engine_.Schedule().GameTime();
      if (!On(Ui().objectivePanel)) closedAt = engine_.Schedule().GameTime();
    }
    EXPECT_EQ(Label(Ui().objectiveText), GameButtonController::kObjectiveText);
    // One frame of lateness plus a small rounding margin, about 0.0334 s at 30 fps. The same
    // allowance covers 57 waits and 58, so lateness that added up from wait to wait would fail.
    const double frame = 1.0 / fps + 1e-4;
    EXPECT_GE(lastAt - firstAt, 4.56 - 1e-4);
    EXPECT_LE(lastAt - firstAt, 4.56 + frame);
    EXPECT_GE(closedAt - firstAt, 4.64 - 1e-4);
    EXPECT_LE(closedAt - firstAt, 4.64 + frame);
  }
  EXPECT_EQ(observer_.Ads(engine::AdKind::Banner), 4) << "one banner request per level start";
}

TEST_F(GameButtonControllerTest, RadioCyclesFiveTracksAndStaysSilentWithMusicOff) {
  Boot();
  GameButtonController& buttons = *scene_.buttons;
  const char* expected[] = {"track0", "track1", "track2", "track3", "track4", "track0"};
  for (const char* track : expected) {
    buttons.RadioButton();
    EXPECT_EQ(AudioManagerRadio::instance(engine_)->radioMusicSourceGP->clip->name, track);
  }
  // musicNo is the track for the next press: the sixth press wrapped round to index 0, played it
  // and moved on to 1.
  EXPECT_EQ(buttons.musicNo, 1);
  EXPECT_EQ(observer_.Plays("radioMusicSourceGP"), 6);

  // With music off a press neither plays nor advances the track.
  Store("Music", 1);
  for (int i = 0; i < 3; ++i) buttons.RadioButton();
  EXPECT_EQ(buttons.musicNo, 1);
  EXPECT_EQ(observer_.Plays("radioMusicSourceGP"), 6);
  // Index 7 lies outside the five clips, so even with music on again the press starts nothing and
  // the count stays at 6.
  buttons.musicNo = 7;
  Store("Music", 0);
  buttons.RadioButton();
  EXPECT_EQ(observer_.Plays("radioMusicSourceGP"), 6);
}

TEST_F(GameButtonControllerTest, HornPlaysWhileHeld) {
  Boot();
  scene_.buttons->HornBtn(true);
  EXPECT_TRUE(scene_.bank->hornClickSound->IsPlaying());
  scene_.buttons->HornBtn(false);
  EXPECT_FALSE(scene_.bank->hornClickSound->IsPlaying());
}

TEST_F(GameButtonControllerTest, RatingAnswers) {
  // Index 2 is one of the levels whose completion opens the rating prompt.
  Store("SelectedLevelSelectedMode", 2);
  Boot();
  Controller().LevelCompleted();
  ASSERT_TRUE(On(Ui().rateUsPanel));
  scene_.buttons->RateNow();
  EXPECT_EQ(store_.Read("rateus"), 1);
  ASSERT_EQ(observer_.urls.size(), 1u);
  EXPECT_EQ(observer_.urls[0], scene_.buttons->storePageAddress);
  EXPECT_TRUE(On(Ui().rateUsPanel)) << "the prompt stays open";
  scene_.buttons->Later();
  EXPECT_FALSE(On(Ui().rateUsPanel));
  EXPECT_TRUE(On(Ui().levelCompletePanel));
}

TEST_F(GameButtonControllerTest, RefillOkButtonsCloseTheOffer) {
  Boot();
  // A tank of 10 puts the gauge at 0.1, low enough to open the refill offer, which stops time and
  // mutes the listener. The single OK press has to close both panels and undo that.
  Tank().fuel = 10;
  Frames(3);
  game::SetActive(Ui().notEnoughCashPanel, true);
  scene_.buttons->OkBtnNotEnoughCashP();
  EXPECT_FALSE(On(Ui().notEnoughCashPanel));
  EXPECT_FALSE(On(Ui().fuelPanel));
  EXPECT_TRUE(On(Ui().gamePlayControlsPanel));
  EXPECT_FLOAT_EQ(engine_.Schedule().TimeScale(), 1);
  EXPECT_FLOAT_EQ(engine_.ListenerVolume(), 1);
}

}  // namespace
}  // namespace game::testing
