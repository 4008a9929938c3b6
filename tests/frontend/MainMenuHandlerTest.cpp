/*
 * Drives the main menu from its first frame to quitting: the splash, the choice of music, the walk
 * through the panels and the outward links. Each test boots the fixture's scene, calls the menu's
 * button methods directly and then reads the panels' state and what the observer recorded: ads,
 * sounds, logs, errors, addresses and quits. Stored settings, track counts and seeds have to be in
 * place before Boot(), while addresses are replaced after it, on the menu that the boot has built.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "frontend/MainMenuHandler.h"

namespace game::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MainMenuHandlerTest : public MenuFixture {};

TEST_F(MainMenuHandlerTest, FirstLaunchShowsSplashThenMenuWithMusic) {
  Boot();
  MainMenuHandler& menu = *scene_.menu;
  EXPECT_TRUE(MainMenuHandler::instance(*engine_).Is(&menu));
  EXPECT_TRUE(On(menu.splash));
  EXPECT_FALSE(On(menu.mainMenuPanel));
  EXPECT_EQ(E().ListenerVolume(), 1.0f);
  // The service is initialised as the scene is built, before the first frame asks for a banner.
  ASSERT_GE(observer_.ads.size(), 2u);
  EXPECT_EQ(observer_.ads[0].first, engine::AdKind::Initialise);
  EXPECT_EQ(observer_.ads[1].first, engine::AdKind::Banner);
  // Plays are counted under the name of the source, whichever clip it holds, so a second start
  // with another track would show up here.
  EXPECT_EQ(observer_.Plays("radioMusicSource"), 1);  // the chosen track only
  EXPECT_THAT(scene_.menu->radioMusicSource->clip->name, ::testing::AnyOf("menu0", "menu1"));
  ASSERT_EQ(observer_.logs.size(), 1u);
  // The track is drawn at random, so either line is accepted, but there must be exactly one.
  EXPECT_THAT(observer_.logs[0], ::testing::AnyOf("MusicNo:0", "MusicNo:1"));

  Seconds(1.6);
  EXPECT_FALSE(On(menu.splash));
  EXPECT_TRUE(On(menu.mainMenuPanel));
  EXPECT_TRUE(On(menu.mainMenu3DPanel));
}

// A level may send the player home while paused; the splash runs on scaled time.
TEST_F(MainMenuHandlerTest, SplashEndsAfterOneAndAHalfSecondsEvenWhenLoadedPaused) {
  // Time is stopped before the scene loads, so the splash can end only if the menu sets the scale
  // back to 1 itself.
  E().Schedule().SetTimeScale(0);
  Boot();
  EXPECT_EQ(E().Schedule().TimeScale(), 1.0f);
  // Together with the next wait this brackets the splash: it is still up after about 1.4 seconds
  // and gone after about 1.6.
  Seconds(1.4);
  EXPECT_TRUE(On(scene_.menu->splash));
  Seconds(0.2);
  EXPECT_FALSE(On(scene_.menu->splash));
  EXPECT_TRUE(On(scene_.menu->mainMenuPanel));
}

TEST_F(MainMenuHandlerTest, MusicOffStopsTheSourceAndChoosesNothing) {
  // A stored 1 means music off and 0 means on. It is written before Boot() so that the menu finds
  // it when it starts.
  Store("Music", 1);
  Boot();
  EXPECT_FALSE(scene_.menu->radioMusicSource->IsPlaying());
  // IsPlaying() would miss a track that started and was stopped at once; the play count does not.
  EXPECT_EQ(observer_.Plays("radioMusicSource"), 0) << "not for a single frame";
  EXPECT_THAT(observer_.logs, IsEmpty());
}

// Only the first two tracks are chosen; a shorter list plays what it has and an empty one
// plays nothing without bringing the menu down.
TEST_F(MainMenuHandlerTest, MenuTrackChoiceUsesWhatExists) {
  struct Case {
    int tracks;
    std::vector<std::string> allowedLogs;
    int plays;
    bool error;
  };
  const std::vector<Case> cases{
      {5, {"MusicNo:0", "MusicNo:1"}, 1, false},
      {1, {"MusicNo:0"}, 1, false},
      {0, {}, 0, true},
  };
  for (const Case& c : cases) {
    // One seed would show one draw, so eight are tried for each list length.
    for (uint64_t s = 1; s <= 8; ++s) {
      SCOPED_TRACE(::testing::Message() << "tracks " << c.tracks << " seed " << s);
      // The track count is read while the scene is built and the seed while the engine is created,
      // so both are set before Restart() and Boot().
      menuTracks = c.tracks;
      seed = s;
      Restart();
      Boot();
      EXPECT_EQ(observer_.Plays("radioMusicSource"), c.plays);
      EXPECT_EQ(observer_.errors.empty(), !c.error);
      // With no tracks the allowed list is empty, so a single logged line fails the case.
      for (const std::string& line : observer_.logs) EXPECT_THAT(c.allowedLogs, Contains(line));
      if (c.plays == 1) {
        const std::string& clip = scene_.menu->radioMusicSource->clip->name;
        EXPECT_TRUE(clip == "menu0" || (clip == "menu1" && c.tracks > 1)) << clip;
      }
    }
  }
}

TEST_F(MainMenuHandlerTest, PanelChainFollowsTheButtons) {
  Boot();
  // The chain starts from the main menu panel, which shows only once the 1.5 second splash is
  // over.
  Seconds(1.6);
  MainMenuHandler& m = *scene_.menu;
  struct Step {
    void (MainMenuHandler::*operation)();
    // The handles are copied from the booted menu, so the steps can be listed only after Boot().
    std::vector<engine::Handle<engine::Object>> on;
    std::vector<engine::Handle<engine::Object>> off;
  };
  const std::vector<Step> steps{
      {&MainMenuHandler::StartBtnMMP,
       {m.vehicleSelectionPanel, m.vehicleSelection3DPanel},
       {m.mainMenuPanel, m.mainMenu3DPanel}},
      {&MainMenuHandler::PlayBtnVSP, {m.modeSelectionPanel}, {m.vehicleSelectionPanel, m.vehicleSelection3DPanel}},
      {&MainMenuHandler::BackBtnMSP, {m.vehicleSelectionPanel, m.vehicleSelection3DPanel}, {m.modeSelectionPanel}},
      {&MainMenuHandler::BackBtnVSP, {m.mainMenuPanel, m.mainMenu3DPanel}, {m.vehicleSelectionPanel}},
      {&MainMenuHandler::ExitBtnMMP, {m.exitPanel}, {m.mainMenuPanel, m.mainMenu3DPanel}},
      {&MainMenuHandler::NotNowBtnExitPanel, {m.mainMenuPanel, m.mainMenu3DPanel}, {m.exitPanel}},
      {&MainMenuHandler::SettingBtnClick, {m.settingPanel}, {m.mainMenuPanel, m.mainMenu3DPanel}},
      {&MainMenuHandler::OkBtnSettingPanel, {m.mainMenuPanel, m.mainMenu3DPanel}, {m.settingPanel}},
  };
  // Sounds played before the chain are taken as the baseline; each step must then add exactly one
  // click.
  int clicks = observer_.Plays("btnClickSound");
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "step " << i);
    (m.*steps[i].operation)();
    for (const auto& panel : steps[i].on) EXPECT_TRUE(On(panel)) << panel->Name();
    // A panel must be off by its own switch. Checking the hierarchy instead would also pass for a
    // panel that is merely hidden by its parent.
    for (const auto& panel : steps[i].off) EXPECT_FALSE(panel->ActiveSelf()) << panel->Name();
    EXPECT_EQ(observer_.Plays("btnClickSound"), ++clicks);
  }
  // The counts cover the whole chain: one interstitial for each of the two networks and two in
  // total, so no step may ask for another.
  EXPECT_EQ(observer_.Ads(engine::AdKind::Interstitial, engine::AdNetwork::kAppLovin), 1);
  EXPECT_EQ(observer_.Ads(engine::AdKind::Interstitial, engine::AdNetwork::kAdMob), 1);
  EXPECT_EQ(observer_.Ads(engine::AdKind::Interstitial), 2);
}

TEST_F(MainMenuHandlerTest, OutwardLinksOpenTheirAddressesAndYesQuits) {
  Boot();
  MainMenuHandler& m = *scene_.menu;
  m.storePage = "https://bus-game.example/store";
  m.privacyPolicyPage = "https://bus-game.example/privacy";
  m.facebookPage = "https://bus-game.example/social";
  m.youtubeChannel = "https://bus-game.example/videos";
  m.RateUsBtnMMP();
  m.PrivacyPolicy();
  m.FBbtn();
  m.Youtubebtn();
  EXPECT_THAT(observer_.urls, ElementsAre(m.storePage, m.privacyPolicyPage, m.facebookPage, m.youtubeChannel));
  // The game is drawn at random, so the button is pressed twelve times. Each press opens one
  // address: 4 links + 12 = 16, with the draws starting at index 4.
  for (int i = 0; i < 12; ++i) m.MoreGamesBtnMMP();
  for (size_t i = 4; i < observer_.urls.size(); ++i) EXPECT_THAT(m.promotedGames, Contains(observer_.urls[i]));
  EXPECT_EQ(observer_.urls.size(), 16u);
  EXPECT_EQ(observer_.quits, 0);
  m.YesBtnExitPanel();
  EXPECT_EQ(observer_.quits, 1);
}

// The promoted-games list comes from data; a short one opens nothing for the missing games.
TEST_F(MainMenuHandlerTest, MoreGamesWithAShortAddressListReportsInsteadOfCrashing) {
  Boot();
  scene_.menu->promotedGames = {"https://bus-game.example/more/0"};
  for (int i = 0; i < 12; ++i) scene_.menu->MoreGamesBtnMMP();
  for (const std::string& url : observer_.urls) EXPECT_EQ(url, "https://bus-game.example/more/0");
  // Every press must end in either an address or an error, so the two counts add up to 12. At
  // least one draw has to miss the single entry for the last check to hold.
  EXPECT_EQ(observer_.urls.size() + observer_.errors.size(), 12u);
  EXPECT_FALSE(observer_.errors.empty());
}

}  // namespace
}  // namespace game::testing
