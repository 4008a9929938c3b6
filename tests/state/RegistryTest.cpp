// Registration of the HUD registry, the sound bank and the radio across scene loads.
#include "level/LevelFixture.h"

namespace game::testing {
namespace {

using RegistryTest = LevelFixture;

TEST_F(RegistryTest, BankOfTheMenuStaysInUseAndTheGameplayBankIsNeverUsed) {
  ASSERT_TRUE(engine_.Tree().LoadSceneNow("MainMenu"));
  Frames(1);
  AudioManagerMM* menuBank = AudioManagerMM::Bank(engine_);
  ASSERT_NE(menuBank, nullptr);
  ASSERT_TRUE(engine_.Tree().LoadScene("GamePlay 1"));
  Frames(2);
  ASSERT_TRUE(scene_.bank);
  EXPECT_NE(scene_.bank.Get(), menuBank);
  EXPECT_EQ(AudioManagerMM::Bank(engine_), menuBank);
  EXPECT_TRUE(scene_.bank->GetObject().ActiveInHierarchy()) << "the unused bank is not destroyed";
}

TEST_F(RegistryTest, SecondRegistryInOneSceneDestroysItself) {
  engine::Handle<engine::Object> second;
  extraContent = [&](engine::Engine& e) {
    engine::Object& object = e.Tree().CreateObject("SecondHUD");
    object.AddComponent<UiObjectController>();
    second = &object;
  };
  Boot();
  UiObjectController* first = UiObjectController::Instance(engine_);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetObject().Name(), "HUD");
  EXPECT_FALSE(second) << "destroyed at the end of the first frame";
}

TEST_F(RegistryTest, ReloadLeavesOldSlotsEmptyAndTheNewSceneRegistersAgain) {
  Boot();
  engine::Handle<UiObjectController> oldUi(UiObjectController::Instance(engine_));
  engine::Handle<AudioManagerRadio> oldRadio = AudioManagerRadio::instance(engine_);
  engine::Handle<LevelControlling> oldController(LevelControlling::Instance(engine_));
  ASSERT_TRUE(oldUi && oldRadio && oldController);
  ASSERT_TRUE(engine_.Tree().LoadScene("GamePlay 1"));
  Frames(1);
  EXPECT_FALSE(oldUi);
  EXPECT_FALSE(oldRadio);
  EXPECT_FALSE(oldController);
  EXPECT_NE(UiObjectController::Instance(engine_), nullptr);
  EXPECT_TRUE(AudioManagerRadio::instance(engine_));
  EXPECT_NE(LevelControlling::Instance(engine_), nullptr);
}

TEST_F(RegistryTest, RadioRestartsTheTrackAndIgnoresUnknownTracks) {
  Boot();
  AudioManagerRadio& radio = *AudioManagerRadio::instance(engine_);
  radio.MusicPlaying(2, 0.75f, true);
  radio.MusicPlaying(2, 0.75f, true);
  EXPECT_EQ(observer_.Plays("radioMusicSourceGP"), 2);
  EXPECT_EQ(radio.radioMusicSourceGP->clip->name, "track2");
  EXPECT_TRUE(radio.radioMusicSourceGP->loop);
  EXPECT_FLOAT_EQ(radio.radioMusicSourceGP->volume, 0.75f);
  radio.MusicPlaying(5, 1, false);
  radio.MusicPlaying(-1, 1, false);
  EXPECT_EQ(observer_.Plays("radioMusicSourceGP"), 2);
  EXPECT_EQ(radio.radioMusicSourceGP->clip->name, "track2");
}

TEST_F(RegistryTest, MissingBankSkipsSoundsWithoutFailing) {
  gameplayBank = false;
  Boot();
  ASSERT_EQ(AudioManagerMM::Bank(engine_), nullptr);
  scene_.buttons->PauseBtnPressed();
  scene_.buttons->HornBtn(true);
  Controller().LevelFailed();
  Frames(2);
  EXPECT_TRUE(On(Ui().levelFailPanel));
  EXPECT_TRUE(On(Ui().levelPausePanel));
  EXPECT_EQ(observer_.Plays("levelFailSound"), 0);
}

}  // namespace
}  // namespace game::testing
