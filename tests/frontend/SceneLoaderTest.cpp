#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "frontend/SceneLoader.h"

namespace game::testing {
namespace {

class SceneLoaderTest : public MenuFixture {
 protected:
  SceneLoader& Loader() { return *scene_.loader; }
  void StartLevel(int mode) {
    Store("SelectedMode", mode);
    Boot();
    scene_.levels->PlayBtnCLick();
  }
  bool TapShown() { return On(Loader().tapToContinueBtn); }
  float Fill() { return Loader().fillImageBar->FillAmount(); }
};

TEST_F(SceneLoaderTest, BackgroundAndTapPositionFollowTheMode) {
  struct Case {
    int mode;
    bool city, offroad;
    engine::Vec3 tapAt;
  };
  for (const Case& c :
       {Case{0, true, false, {300, 620, 0}}, Case{1, false, true, {900, 600, 0}}, Case{2, false, false, {0, 0, 0}}}) {
    SCOPED_TRACE(c.mode);
    Restart();
    StartLevel(c.mode);
    EXPECT_EQ(ObjectOn(Loader().cityBG), c.city);
    EXPECT_EQ(ObjectOn(Loader().offroadBG), c.offroad);
    EXPECT_EQ(Loader().tapToContinueBtn->GetTransform().Position(), c.tapAt);
  }
}

// The bar adds the progress every frame (0.3 then 0.3 + 0.6), and the tap button waits for the
// held load's 0.9.
TEST_F(SceneLoaderTest, BarAddsProgressAndTapWaitsForTheHeldLoad) {
  StartLevel(0);
  Seconds(0.95);
  EXPECT_EQ(Loader().asyncOperation, nullptr);
  EXPECT_FALSE(TapShown());
  std::vector<float> fills;
  for (int frame = 0; frame < 20 && !TapShown(); ++frame) {
    Frames(1);
    if (Loader().asyncOperation) fills.push_back(Fill());
  }
  ASSERT_TRUE(TapShown());
  ASSERT_EQ(fills.size(), 4u);
  EXPECT_FLOAT_EQ(fills[0], 0.0f);
  EXPECT_FLOAT_EQ(fills[1], 0.3f);
  EXPECT_FLOAT_EQ(fills[2], 0.9f);
  EXPECT_FLOAT_EQ(fills[3], 1.0f);
  EXPECT_EQ(Loader().asyncOperation->Progress(), 0.9f);

  Seconds(2);  // no time-out: the menu stays until the tap
  EXPECT_EQ(E().Tree().ActiveSceneName(), "MainMenu");
  EXPECT_TRUE(TapShown());
  const int clicks = observer_.Plays("btnClickSound");
  Loader().TabToContinue();
  EXPECT_EQ(observer_.Plays("btnClickSound"), clicks + 1);
  Frames(2);
  EXPECT_EQ(E().Tree().ActiveSceneName(), "GamePlay 1");
}

// An unknown scene is reported by the engine; the loader ends its sequence instead of waiting
// for progress that never comes, and the menu keeps running.
TEST_F(SceneLoaderTest, UnknownSceneEndsTheSequence) {
  Boot();
  scene_.menu->StartBtnMMP();
  Frames(1);
  scene_.loadingScreen->SetActive(true);
  const size_t before = E().Schedule().RunningSequenceCount();
  Loader().LoadScene("Nowhere");
  EXPECT_EQ(E().Schedule().RunningSequenceCount(), before + 1);
  Seconds(1.1);
  EXPECT_EQ(E().Schedule().RunningSequenceCount(), before);
  EXPECT_THAT(observer_.errors, ::testing::Contains(::testing::HasSubstr("Nowhere")));
  EXPECT_FALSE(TapShown());
  Loader().TabToContinue();
  Frames(3);
  EXPECT_EQ(E().Tree().ActiveSceneName(), "MainMenu");
}

TEST_F(SceneLoaderTest, TapOrLoadWithoutARunningScreenIsHarmless) {
  Boot();
  Loader().TabToContinue();
  Loader().LoadScene("GamePlay 1");
  EXPECT_EQ(observer_.errors.size(), 1u);
  Seconds(1.5);
  EXPECT_EQ(Loader().asyncOperation, nullptr);
  EXPECT_EQ(E().Tree().ActiveSceneName(), "MainMenu");
}

}  // namespace
}  // namespace game::testing
