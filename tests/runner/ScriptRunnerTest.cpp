#include <gtest/gtest.h>

#include "RunnerFixture.h"
#include "platform/ads/AdsService.h"
#include "platform/store/PlayerPrefs.h"
#include "runner/ScriptRunner.h"

namespace runnertest {
namespace {

TEST(ScriptRunner, ClicksPressesAndCallsReachTheComponent) {
  Yard yard;
  ASSERT_TRUE(
      yard.Run("boot Yard\n"
               "click Bump\n"
               "click Counter.Add 5\n"
               "click Add\n"
               "press HornBtn\n"));
  Counter* counter = yard.FindCounter();
  EXPECT_EQ(counter->count, 11);
  EXPECT_TRUE(counter->horn);
  ASSERT_TRUE(yard.Run("release HornBtn\ncall Counter.Add -2\n"));
  EXPECT_FALSE(counter->horn);
  EXPECT_EQ(counter->count, 9);
  EXPECT_EQ(yard.trace.ErrorCount(), 0);
}

TEST(ScriptRunner, InputsReachTheEngine) {
  Yard yard;
  ASSERT_TRUE(yard.Run("boot Yard\njoystick 0.6 -0.8\naxes 1 0\ndrive 1 0 -0.25\npointer down 10 20\nfuel 7.5\n"));
  engine::Input& input = yard.engine.GetInput();
  EXPECT_EQ(input.Joystick(), (engine::Vec2{0.6f, -0.8f}));
  EXPECT_EQ(input.Axis("Horizontal"), 1);
  EXPECT_EQ(input.Driving().steer, -0.25f);
  EXPECT_TRUE(input.Pointer().held);
  EXPECT_EQ(input.Pointer().position, (engine::Vec2{10, 20}));
  EXPECT_EQ(yard.engine.Tree().FindWithTag("Player")->GetComponent<engine::VehicleController>()->fuel, 7.5f);
  ASSERT_TRUE(yard.Run("pointer up\n"));
  EXPECT_FALSE(input.Pointer().held);
}

TEST(ScriptRunner, StoreIsSetUpWithoutTrace) {
  Yard yard;
  ASSERT_TRUE(yard.Run("store Coins 300\n"));
  EXPECT_EQ(yard.engine.Prefs().GetInt("Coins"), 300);
  EXPECT_TRUE(yard.Events("store").empty());
}

TEST(ScriptRunner, FramesSecondsAndUntilAdvanceTheClock) {
  Yard yard;
  ASSERT_TRUE(yard.Run("boot Yard\nframes 9\nseconds 0.5\n"));
  EXPECT_EQ(yard.engine.Schedule().FrameCount(), 1 + 9 + 30);
  yard.FindCounter()->Invoke([&] { yard.engine.Log("ding"); }, 0.25f);
  ASSERT_TRUE(yard.Run("until log text=ding level=info timeout 1\n"));
  EXPECT_EQ(yard.engine.Schedule().FrameCount(), 40 + 15);
}

TEST(ScriptRunner, FailuresAreErrorEventsNamingTheLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"click Nothing", "line 2: no running button is bound to Nothing"},
      {"click Add 6", "line 2: no running button is bound to Add 6"},
      {"release Bump", "line 2: no running button is bound to Bump"},
      {"call Counter.Fly", "line 2: Counter has no operation Fly"},
      {"call Counter.Add x", "line 2: bad arguments for Counter.Add x"},
      {"call Ghost.Add 1", "line 2: no running Ghost"},
      {"until log text=never timeout 0.1", "line 2: timed out waiting for log text=never"},
      {"ads complete true", "line 2: no rewarded video is showing"},
      {"screenshot out.png", "line 2: screenshot needs the desktop game"},
      {"boot Nowhere", "line 2: cannot boot scene 'Nowhere'"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    Yard yard;
    EXPECT_FALSE(yard.Run("boot Yard\n" + line + "\nframes 5\n"));
    std::vector<runner::Json> errors = yard.Events("error");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back()["text"], message);
    EXPECT_LT(yard.engine.Schedule().FrameCount(), 8);  // the run stopped at the failing line
  }
}

TEST(ScriptRunner, UnpressableButtonsAreNotPressed) {
  Yard yard;
  ASSERT_TRUE(yard.Run("boot Yard\n"));
  Counter* counter = yard.FindCounter();
  counter->okButton->GetComponent<engine::Button>()->interactable = false;
  EXPECT_FALSE(yard.Run("click Bump\n"));
  counter->okButton->GetComponent<engine::Button>()->interactable = true;
  counter->panel->SetActive(false);
  EXPECT_FALSE(yard.Run("click Bump\n"));
  EXPECT_EQ(counter->count, 0);
  EXPECT_EQ(yard.Events("error")[0]["text"], "line 1: the button for Bump is not interactable");
}

TEST(ScriptRunner, ParseErrorsRunNothing) {
  Yard yard;
  EXPECT_FALSE(yard.Run("boot Yard\nfly away\nframes 3\nframes x\n"));
  EXPECT_EQ(yard.engine.Schedule().FrameCount(), 0);
  std::vector<runner::Json> errors = yard.Events("error");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0]["text"], "line 2: unknown command 'fly'");
  EXPECT_EQ(errors[1]["text"], "line 4: bad frame count 'x' (0 to 1000000)");
}

TEST(ScriptRunner, RewardedVideosWaitForTheScript) {
  Yard yard;
  bool completed = false;
  int calls = 0;
  ASSERT_TRUE(yard.Run("boot Yard\nads rewarded ready\n"));
  yard.engine.Ads().ShowRewardedVideo([&](bool done, std::string) {
    completed = done;
    ++calls;
  });
  ASSERT_TRUE(yard.Run("seconds 10\n"));
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(yard.Run("ads complete true\n"));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(completed);
  ASSERT_TRUE(yard.Run("ads rewarded unready\n"));
  EXPECT_FALSE(yard.engine.Ads().IsRewardedVideoAvailable());
}

}  // namespace
}  // namespace runnertest
