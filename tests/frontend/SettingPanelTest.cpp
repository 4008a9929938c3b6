#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "frontend/SettingPanel.h"
#include "platform/vehicle/VehicleController.h"

namespace game::testing {
namespace {

class SettingPanelTest : public MenuFixture {
 protected:
  SettingPanel& Panel() { return *scene_.settings; }
  void Open() {
    scene_.menu->SettingBtnClick();
    Frames(1);
  }
  void Close() {
    scene_.menu->OkBtnSettingPanel();
    Frames(1);
  }
};

TEST_F(SettingPanelTest, OpeningReflectsTheStoredSettings) {
  // The ghost's key is ours, 1 by default; any value but 0 shows it, as a stored value may be anything.
  struct Case {
    int music, sound, ghost;
    bool musicShown, soundShown, ghostShown;
  };
  for (const Case& c : {Case{0, 0, 1, true, true, true}, Case{1, 0, 0, false, true, false},
                        Case{0, 1, 7, true, false, true}, Case{1, 1, 0, false, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.music << c.sound << c.ghost);
    Restart();
    Store("Music", c.music);
    Store("Sound", c.sound);
    Store("GhostRunShown", c.ghost);
    Boot();
    Open();
    EXPECT_EQ(ObjectOn(Panel().musicOff), c.musicShown);
    EXPECT_EQ(On(Panel().musicContainerMM), c.musicShown);
    EXPECT_EQ(ObjectOn(Panel().soundOff), c.soundShown);
    EXPECT_EQ(ObjectOn(Panel().ghostOn), c.ghostShown);
  }
}

TEST_F(SettingPanelTest, GhostIsShownAtFirstAndItsSwitchSticksAcrossReopening) {
  Boot();
  Open();
  EXPECT_TRUE(ObjectOn(Panel().ghostOn));
  Panel().GhostOffBtn();
  EXPECT_EQ(E().Prefs().GetInt("GhostRunShown", 1), 0);
  Close();
  Open();
  EXPECT_FALSE(ObjectOn(Panel().ghostOn));
  Panel().GhostOnBtn();
  EXPECT_EQ(E().Prefs().GetInt("GhostRunShown", 0), 1);
  EXPECT_TRUE(ObjectOn(Panel().ghostOn));
}

TEST_F(SettingPanelTest, MusicOffSticksAcrossReopeningAndOnPlaysAgain) {
  Boot();
  Open();
  Panel().MusicOffBtn();
  EXPECT_EQ(Prefs().MusicOnOff(), 1);
  EXPECT_FALSE(On(Panel().musicContainerMM));
  Close();
  Open();
  EXPECT_FALSE(On(Panel().musicContainerMM));
  EXPECT_FALSE(ObjectOn(Panel().musicOff));

  Panel().MusicOnBtn();
  EXPECT_EQ(Prefs().MusicOnOff(), 0);
  EXPECT_TRUE(On(Panel().musicContainerMM));
  EXPECT_TRUE(ObjectOn(Panel().musicOff));
  const engine::AudioSource& music = *scene_.menu->radioMusicSource;
  EXPECT_TRUE(music.Running() && music.IsPlaying());
}

TEST_F(SettingPanelTest, SoundButtonsStoreAndPlayNothing) {
  Boot();
  Open();
  const size_t sounds = observer_.sounds.size();
  Panel().SoundOffBtn();
  EXPECT_EQ(Prefs().SoundOnOff(), 1);
  EXPECT_FALSE(ObjectOn(Panel().soundOff));
  Panel().SoundOnBtn();
  EXPECT_EQ(Prefs().SoundOnOff(), 0);
  EXPECT_TRUE(ObjectOn(Panel().soundOff));
  EXPECT_EQ(observer_.sounds.size(), sounds);
}

TEST_F(SettingPanelTest, SchemeIndexOutsideZeroToThreeDoesNothing) {
  using engine::ControlScheme;
  Boot();
  struct Case {
    int index;
    ControlScheme expected;
  };
  E().GetInput().SetScheme(ControlScheme::TouchButtons);
  for (const Case& c :
       {Case{3, ControlScheme::Joystick}, Case{4, ControlScheme::Joystick}, Case{1, ControlScheme::Tilt},
        Case{-1, ControlScheme::Tilt}, Case{2, ControlScheme::SteeringWheel}, Case{0, ControlScheme::TouchButtons}}) {
    Panel().SetMobileController(c.index);
    EXPECT_EQ(E().GetInput().Scheme(), c.expected) << c.index;
  }
  EXPECT_FALSE(E().Prefs().HasKey("ControlScheme"));
}

}  // namespace
}  // namespace game::testing
