// The level screen's cards tell each level of the stored mode: its name, stops, time of day
// and weather, a picture of its world greyed while the level is locked, and the mode in the
// screen's title; opening the screen for the other mode changes every card.

#include <gtest/gtest.h>

#include <string>

#include "content/assembly/SceneRegistration.h"
#include "content/data/ContentLoader.h"
#include "frontend/LevelCards.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Widget.h"

namespace game::testing {
namespace {

// The channels are compared exactly and alpha plays no part. White counts as grey too, so an
// unlocked picture must carry a tint whose channels differ.
bool Grey(engine::Color c) { return c.r == c.g && c.g == c.b; }

class LevelCardsTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests can take the loaded menu for
  // granted.
  void SetUp() override {
    ASSERT_EQ(content::RegisterScenes(engine, content::DefaultDataDir()), std::nullopt);
    ASSERT_TRUE(engine.Tree().LoadSceneNow("MainMenu"));
    engine.Frame(0.02f);
  }
  // The search does not stop at a match, so among equal names the last one visited wins. It gives
  // null when nothing matches; callers pass names that must exist in the loaded scene.
  engine::Object* Named(std::string_view name) {
    engine::Object* found = nullptr;
    engine.Tree().VisitAll([&](engine::Object& object) {
      if (object.Name() == name) found = &object;
    });
    return found;
  }
  // The screen is switched off first so that switching it on is a real change even when the case
  // before left it open. The mode and its unlocked count are written in between, because the cards
  // must pick them up as the screen opens; mode 1 uses the key UnlockedLevel1.
  LevelCards& OpenFor(int mode, int unlocked) {
    engine::Object* screen = Named("levelSelectionPanel");
    screen->SetActive(false);
    engine.Prefs().SetInt("SelectedMode", mode);
    engine.Prefs().SetInt("UnlockedLevel" + std::to_string(mode), unlocked);
    screen->SetActive(true);
    return *screen->GetComponent<LevelCards>();
  }
  static engine::Color Tint(const engine::Handle<engine::Image>& image) {
    return image->GetObject().GetComponent<engine::Widget>()->color;
  }
  engine::Engine engine;
};

TEST_F(LevelCardsTest, CardsFollowTheStoredModeAndItsUnlockedLevels) {
  struct Case {
    // unlocked is a count, so levels 0 to unlocked - 1 are open: with 3, level 3 is the first
    // locked one.
    int mode, unlocked;
    const char* title;
    int level;
    const char *name, *stops, *picture, *time, *weather;
  } cases[] = {
      {0, 3, "City: choose a level", 3, "Old Town at dusk", "2 stops", "loading-city", "sun-low", ""},
      {0, 3, "City: choose a level", 7, "Rush hour in rain", "3 stops", "loading-city", "sun-low", "rain"},
      {1, 1, "Off-road: choose a level", 0, "Lakeside trail", "2 stops", "loading-offroad", "sun", ""},
      {1, 1, "Off-road: choose a level", 5, "Two camps by night", "3 stops", "loading-offroad", "moon", ""},
      {1, 1, "Off-road: choose a level", 4, "Ridge road in fog", "2 stops", "loading-offroad", "sun", "fog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " level " + std::to_string(c.level));
    LevelCards& cards = OpenFor(c.mode, c.unlocked);
    const auto at = static_cast<size_t>(c.level);
    EXPECT_EQ(cards.titleTxt->Value(), c.title);
    EXPECT_EQ(cards.nameTxt[at]->Value(), c.name);
    EXPECT_EQ(cards.stopsTxt[at]->Value(), c.stops);
    EXPECT_EQ(cards.pictures[at]->Sprite(), c.picture);
    EXPECT_EQ(cards.timeIcons[at]->Sprite(), c.time);
    EXPECT_EQ(cards.weatherIcons[at]->Shown(), *c.weather != '\0');
    if (*c.weather) {
      EXPECT_EQ(cards.weatherIcons[at]->Sprite(), c.weather);
    }
    // Level 3 with 3 unlocked gives 3 >= 3 and must be grey; level 0 with 1 unlocked gives 0 >= 1
    // and must keep its colour.
    EXPECT_EQ(Grey(Tint(cards.pictures[at])), c.level >= c.unlocked) << "greyed while locked";
  }
}

TEST_F(LevelCardsTest, TheScreensOpenFocusedOnTheLastChoice) {
  struct Case {
    const char* screen;
    int mode, level, unlocked;
    const char* focused;
  } cases[] = {
      {"modeSelectionPanel", 1, 0, 1, "OffroadBtn"},
      {"modeSelectionPanel", 0, 0, 1, "CityBtn"},
      {"levelSelectionPanel", 1, 2, 3, "LevelBtn 2"},
      {"levelSelectionPanel", 0, 6, 3, "LevelBtn 0"},  // the last level chosen is locked in this mode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.focused);
    // Both are closed so that a screen left open by the previous case cannot hold the focus.
    for (const char* screen : {"modeSelectionPanel", "levelSelectionPanel"}) Named(screen)->SetActive(false);
    engine.Frame(0.02f);
    engine.Focus().Focused();  // the screen closed as the player saw it, as a drawn frame asks
    engine.Prefs().SetInt("SelectedMode", c.mode);
    engine.Prefs().SetInt("SelectedLevelSelectedMode", c.level);
    // Level 2 lies inside an unlocked count of 3 and gets the focus; level 6 does not, so the
    // focus falls back to button 0.
    engine.Prefs().SetInt("UnlockedLevel" + std::to_string(c.mode), c.unlocked);
    Named(c.screen)->SetActive(true);
    const engine::Button* focused = engine.Focus().Focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->GetObject().Name(), c.focused);
  }
}

}  // namespace
}  // namespace game::testing
