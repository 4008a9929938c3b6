// Stepping away from the window or the tab mid-drive pauses the level, and no advert comes up
// over that pause until the player has resumed or left the level.

#include <gtest/gtest.h>

#include <string>

#include "platform/ads/AdsService.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusLossPause.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Widget.h"

namespace engine::testing {
namespace {

/// The HUD's pause button swaps itself for a pause panel whose resume button swaps back.
class PauseSwitch : public Behaviour {
 public:
  std::string_view ClassName() const override { return "PauseSwitch"; }
  CallResult Call(std::string_view operation, const Args&) override {
    const bool pause = operation == "Pause";
    hud->SetActive(!pause);
    panel->SetActive(pause);
    return CallResult::Done;
  }
  Object* hud = nullptr;
  Object* panel = nullptr;
};

class FocusLossPauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Tree().Scenes().Register("Level", [this](Engine& e) {
      Object& canvas = e.Tree().CreateObject("Canvas");
      auto& pauses = canvas.AddComponent<PauseSwitch>();
      canvas_ = &canvas;
      pauses.hud = &e.Tree().CreateObject("Hud", &canvas);
      pauses.panel = &e.Tree().CreateObject("PausePanel", &canvas);
      AddButton(*pauses.hud, pauses, "Pause", ButtonAction::kPause);
      AddButton(*pauses.panel, pauses, "Resume", ButtonAction::kBack);
      pauses.panel->SetActive(false);
      hud_ = pauses.hud;
      panel_ = pauses.panel;
      return std::optional<std::string>();
    });
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("Level"));
    engine_.Frame(1.0f / 60);
  }
  Button& AddButton(Object& parent, PauseSwitch& target, const std::string& name, std::string_view action) {
    Object& object = engine_.Tree().CreateObject(name, &parent);
    auto& widget = object.AddComponent<Widget>();
    widget.x = 100, widget.y = 100, widget.width = 200, widget.height = 100;
    widget.color = {0, 0, 0, 0.6f};
    auto& button = object.AddComponent<Button>();
    button.action = action;
    button.onClick.push_back({&target, name, {}});
    return button;
  }
  bool Paused() const { return panel_->ActiveSelf(); }
  bool Held() { return engine_.Ads().HeldByFocusLoss(); }

  Engine engine_;
  FocusLossPause focusLoss_;
  Object* canvas_ = nullptr;
  Object* hud_ = nullptr;
  Object* panel_ = nullptr;
};

TEST_F(FocusLossPauseTest, AdvertsWaitWhileThePauseFromLosingFocusIsUpAndResumeAfterIt) {
  focusLoss_.Lost(engine_);
  EXPECT_TRUE(Paused());
  focusLoss_.Follow(engine_);
  EXPECT_TRUE(Held()) << "the pause panel is still up";
  ASSERT_TRUE(engine_.Focus().Back()) << "resume";
  focusLoss_.Follow(engine_);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(Held());
}

TEST_F(FocusLossPauseTest, AScreenWithNothingToPauseHoldsNoAdverts) {
  hud_->SetActive(false);
  focusLoss_.Lost(engine_);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(Held());
}

TEST_F(FocusLossPauseTest, LeavingTheLevelFromThePauseEndsTheHold) {
  focusLoss_.Lost(engine_);
  canvas_->SetActive(false);
  focusLoss_.Follow(engine_);
  EXPECT_FALSE(Held());
}

}  // namespace
}  // namespace engine::testing
