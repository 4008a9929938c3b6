/*
 * Drives the mode and level screens through the menu's real button handlers and checks which
 * levels open, which one is marked and what is stored. Saved progress is written to the store
 * before booting; the helpers then walk to the level screen and read back its buttons, locks and
 * outlines. The second suite covers the mode screen, whose choice decides which unlock count the
 * level screen uses.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "frontend/LevelSelectionHandler.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

class LevelSelectionHandlerTest : public MenuFixture {
 protected:
  LevelSelectionHandler& Levels() { return *scene_.levels; }
  void OpenLevels(int mode) {
    scene_.menu->StartBtnMMP();
    scene_.menu->PlayBtnVSP();
    scene_.mode->SelectedMode(mode);
    scene_.mode->PlayBtn();
    Frames(1);
  }
  void Back() {
    scene_.menu->BackBtnLSP();
    Frames(1);
  }
  /// Levels whose button can be pressed and whose lock is off.
  std::vector<int> OpenLevelsShown() {
    std::vector<int> open;
    for (int i = 0; i < static_cast<int>(Levels().levelsArrayBtn.size()); ++i) {
      const bool pressable = Interactable(Levels().levelsArrayBtn[i]);
      // The lock list can be shorter than the button list, so the two are compared only where a
      // lock exists. A button past the end of the list counts by its pressable state alone.
      if (i < static_cast<int>(Levels().levelsLockImages.size())) {
        EXPECT_EQ(pressable, !Levels().levelsLockImages[i]->ActiveSelf()) << "level " << i;
      }
      if (pressable) open.push_back(i);
    }
    return open;
  }
  // Levels whose outline is switched on, checking on the way that the shine is enabled exactly
  // when the outline is. It reads the outline's own switch, so a mark is seen even while the
  // screen is closed.
  std::vector<int> Marked() {
    std::vector<int> marked;
    for (int i = 0; i < static_cast<int>(Levels().outlineImages.size()); ++i) {
      const bool outline = Levels().outlineImages[i]->ActiveSelf();
      EXPECT_EQ(outline, Levels().selectedLevelShiny[i]->Enabled()) << "level " << i;
      if (outline) marked.push_back(i);
    }
    return marked;
  }
};

// The store outlives Restart(), but nothing here writes an unlock count, so the second mode also
// starts with level 0 alone.
TEST_F(LevelSelectionHandlerTest, FirstLaunchOpensOnlyLevelZeroInEitherMode) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    Restart();
    Boot();
    OpenLevels(mode);
    EXPECT_THAT(OpenLevelsShown(), ElementsAre(0));
    EXPECT_TRUE(LevelSelectionHandler::instance(*engine_).Is(&Levels()));
  }
}

// Each mode has its own unlock count: 5 under UnlockedLevel0 opens 0 to 4, while mode 1 has
// nothing stored and falls back to one level. The selected level, 3, is shared by both modes.
TEST_F(LevelSelectionHandlerTest, FiveUnlockedThenBackThenOtherModeWithOne) {
  Store("UnlockedLevel0", 5);
  Store("Coins", 77);
  Store("SelectedLevelSelectedMode", 3);
  Boot();
  OpenLevels(0);
  EXPECT_THAT(OpenLevelsShown(), ElementsAre(0, 1, 2, 3, 4));
  EXPECT_EQ(Levels().coinsTxt->Value(), "77");
  EXPECT_THAT(observer_.logs, ::testing::IsSupersetOf({"Mode NO:0", "LevelNO NO:3", "Unlocked Level:5"}));

  // Going back must lock every button again; otherwise levels 1 to 4 of mode 0 would still be open
  // when mode 1 is shown.
  Back();
  EXPECT_TRUE(OpenLevelsShown().empty());
  EXPECT_TRUE(On(scene_.menu->modeSelectionPanel));
  EXPECT_FALSE(On(scene_.menu->levelSelectionPanel));

  observer_.logs.clear();
  scene_.mode->SelectedMode(1);
  scene_.mode->PlayBtn();
  Frames(1);
  EXPECT_THAT(OpenLevelsShown(), ElementsAre(0));
  EXPECT_THAT(observer_.logs, ElementsAre("Mode NO:1", "LevelNO NO:3", "Unlocked Level:1"));
}

TEST_F(LevelSelectionHandlerTest, AllTenOpenOnceTheLastLevelWasCompleted) {
  Store("UnlockedLevel1", 10);
  Boot();
  OpenLevels(1);
  EXPECT_EQ(OpenLevelsShown().size(), 10u);
}

// The second pick must take the mark off level 2. The screen is then reopened before the last
// checks because On() also needs the parent panel to be active.
TEST_F(LevelSelectionHandlerTest, PickMarksOneLevelAndBackClearsTheMarkButKeepsPlay) {
  Store("UnlockedLevel0", 4);
  Boot();
  OpenLevels(0);
  Levels().SelectLevel(2);
  Levels().SelectLevel(3);
  EXPECT_EQ(Prefs().SelectedLevel(), 3);
  EXPECT_THAT(Marked(), ElementsAre(3));
  EXPECT_TRUE(On(Levels().playBtn));

  Back();
  scene_.mode->PlayBtn();
  Frames(1);
  EXPECT_TRUE(Marked().empty());
  EXPECT_TRUE(On(Levels().playBtn));
  EXPECT_EQ(Prefs().SelectedLevel(), 3);
}

TEST_F(LevelSelectionHandlerTest, PlayOpensTheLoadingScreenAndStartsTheGameplayLoad) {
  Boot();
  OpenLevels(0);
  Levels().SelectLevel(0);
  // Counted after the pick, so only the click of the play button is measured.
  const int clicks = observer_.Plays("btnClickSound");
  Levels().PlayBtnCLick();
  EXPECT_EQ(observer_.Plays("btnClickSound"), clicks + 1);
  EXPECT_TRUE(On(scene_.loadingScreen));
  EXPECT_EQ(observer_.Ads(engine::AdKind::Interstitial, engine::AdNetwork::kAdMob), 2);  // showroom, then here
  EXPECT_EQ(scene_.loader->sceneName, "GamePlay 1");
}

TEST_F(LevelSelectionHandlerTest, AdCardOpensItsAddressWithAClick) {
  Boot();
  OpenLevels(0);
  const int clicks = observer_.Plays("btnClickSound");
  Levels().AdCardLink("https://bus-game.example/card");
  EXPECT_THAT(observer_.urls, ElementsAre("https://bus-game.example/card"));
  EXPECT_EQ(observer_.Plays("btnClickSound"), clicks + 1);
}

// Lists shorter than the ten levels, a level number off the grid and a missing loader: the
// screen uses what exists, stores only levels of the grid and reports the rest.
TEST_F(LevelSelectionHandlerTest, ShortListsAndBadArgumentsNeverCrash) {
  // Levels 0 to 3 have a button and a lock, 4 and 5 only a button, and 6 to 9 nothing, although
  // the stored count of 10 would open them all.
  levelButtons = 6;
  levelArrayEntries = 4;
  buildLoader = false;
  Store("UnlockedLevel0", 10);
  Boot();
  OpenLevels(0);
  EXPECT_EQ(OpenLevelsShown().size(), 6u);
  // Level 5 is on the grid, so it is stored, but it has no outline to mark.
  Levels().SelectLevel(5);
  EXPECT_EQ(Prefs().SelectedLevel(), 5);
  EXPECT_TRUE(Marked().empty());
  for (int bad : {-1, 10, 12}) Levels().SelectLevel(bad);
  EXPECT_EQ(Prefs().SelectedLevel(), 5);
  Levels().PlayBtnCLick();
  Back();
  EXPECT_TRUE(OpenLevelsShown().empty());
  // Three bad level numbers and one press of play without a loader make four.
  EXPECT_EQ(observer_.errors.size(), 4u);
}

class ModeSelectionHandlerTest : public MenuFixture {};

// Any mode number is stored; only 0 and 1 move the outline and click.
TEST_F(ModeSelectionHandlerTest, PickStoresMarksAndShowsPlay) {
  struct Case {
    int mode;
    bool city, offroad;
    int clicks;
  };
  Boot();
  ModeSelectionHandler& mode = *scene_.mode;
  // The order matters: mode 5 follows mode 0, so the city outline must still be on from the case
  // before.
  for (const Case& c : {Case{1, false, true, 1}, Case{0, true, false, 1}, Case{5, true, false, 0}}) {
    SCOPED_TRACE(c.mode);
    const int before = observer_.Plays("btnClickSound");
    mode.SelectedMode(c.mode);
    EXPECT_EQ(Prefs().SelectedMode(), c.mode);
    // The mode screen has not been opened here, so the objects' own switches are read; On() would
    // be false under the closed panel.
    EXPECT_TRUE(mode.playBtn->ActiveSelf());
    EXPECT_EQ(ObjectOn(mode.cityOutline), c.city);
    EXPECT_EQ(ObjectOn(mode.offroadOutline), c.offroad);
    EXPECT_EQ(observer_.Plays("btnClickSound") - before, c.clicks);
  }
}

TEST_F(ModeSelectionHandlerTest, PlaySwitchesToTheLevelScreenWithoutAClick) {
  Boot();
  scene_.menu->StartBtnMMP();
  scene_.menu->PlayBtnVSP();
  const int clicks = observer_.Plays("btnClickSound");
  scene_.mode->PlayBtn();
  EXPECT_TRUE(On(scene_.menu->levelSelectionPanel));
  EXPECT_FALSE(scene_.menu->modeSelectionPanel->ActiveSelf());
  EXPECT_EQ(observer_.Plays("btnClickSound"), clicks);
}

}  // namespace
}  // namespace game::testing
