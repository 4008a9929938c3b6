// Keys, a D-pad or a stick reach every button a player sees: the focus walks the screen's
// buttons in the direction asked, pressing presses the focused one, going back presses the
// screen's back button (or pauses where there is none), and a dialog hides the screen under it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Widget.h"
#include "support/CallLog.h"

namespace engine::testing {
namespace {

class FocusNavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Tree().Scenes().Register("Screen", [this](Engine& e) {
      Object& canvas = e.Tree().CreateObject("Canvas");
      calls_ = &canvas.AddComponent<CallLog>();
      // A 2 x 2 grid of choices, then a back and a pause button of their own.
      Add(canvas, "A", 100, 100);
      Add(canvas, "B", 400, 100);
      Add(canvas, "C", 100, 300);
      Add(canvas, "D", 400, 300);
      Add(canvas, "Locked", 700, 100).interactable = false;
      Add(canvas, "Unbound", 700, 300).onClick.clear();
      Add(canvas, "Hidden", 700, 500).GetObject().GetComponent<Widget>()->color.a = 0;
      Add(canvas, "Back", 100, 500).action = ButtonAction::kBack;
      Add(canvas, "Pause", 1000, 20).action = ButtonAction::kPause;
      Button& horn = Add(canvas, "Horn", 1000, 500);
      horn.action = ButtonAction::kHorn;
      horn.onClick.clear();
      horn.onPointerDown.push_back({calls_, "Horn", Args({"down"})});
      horn.onPointerUp.push_back({calls_, "Horn", Args({"up"})});
      // A dialog drawn over the whole screen, with a button of its own; off at first.
      dialog_ = &e.Tree().CreateObject("Dialog", &canvas);
      Place(*dialog_, 0, 0, 1280, 720);
      Add(*dialog_, "Ok", 540, 400).action = ButtonAction::kBack;
      dialog_->SetActive(false);
      return std::optional<std::string>();
    });
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("Screen"));
    engine_.Frame(1.0f / 60);
  }

  static Widget& Place(Object& object, float x, float y, float width, float height) {
    auto& widget = object.AddComponent<Widget>();
    widget.x = x, widget.y = y, widget.width = width, widget.height = height;
    widget.color = {0, 0, 0, 0.6f};
    return widget;
  }
  Button& Add(Object& parent, std::string name, float x, float y) {
    Object& object = engine_.Tree().CreateObject(name, &parent);
    Place(object, x, y, 200, 100);
    auto& button = object.AddComponent<Button>();
    button.onClick.push_back({calls_, name, {}});
    return button;
  }
  std::vector<std::string> Names(const std::vector<Button*>& buttons) {
    std::vector<std::string> names;
    for (const Button* button : buttons) names.push_back(button->GetObject().Name());
    return names;
  }
  std::string FocusedName() {
    Button* focused = Focus().Focused();
    return focused ? focused->GetObject().Name() : "";
  }
  FocusNavigator& Focus() { return engine_.Focus(); }

  Engine engine_;
  CallLog* calls_ = nullptr;
  Object* dialog_ = nullptr;
};

TEST_F(FocusNavigatorTest, TheFocusOrderHoldsTheButtonsAPlayerCanPressAndStartsAtTheFirst) {
  EXPECT_EQ(Names(Focus().Screen()), (std::vector<std::string>{"A", "B", "C", "D", "Back", "Pause", "Horn"}));
  EXPECT_EQ(Names(Focus().FocusOrder()), (std::vector<std::string>{"A", "B", "C", "D", "Back"}))
      << "pause and horn have controls of their own";
  EXPECT_EQ(FocusedName(), "A");
  EXPECT_FALSE(Focus().Shown()) << "the focus is drawn only once a focus control is used";
}

TEST_F(FocusNavigatorTest, ArrowsMoveToTheNearestButtonThatWay) {
  struct Case {
    std::vector<NavDirection> moves;
    const char* focused;
  } cases[] = {
      {{NavDirection::Right}, "B"},
      {{NavDirection::Down}, "C"},
      {{NavDirection::Down, NavDirection::Right}, "D"},
      {{NavDirection::Right, NavDirection::Down, NavDirection::Left, NavDirection::Up}, "A"},
      {{NavDirection::Down, NavDirection::Down}, "Back"},
      {{NavDirection::Up}, "A"},                                             // the edge: the focus stays
      {{NavDirection::Right, NavDirection::Right}, "B"},                     // nothing pressable beyond B
      {{NavDirection::Down, NavDirection::Down, NavDirection::Right}, "D"},  // up and across, past the horn
  };
  for (const Case& c : cases) {
    Focus().Focused();
    ASSERT_EQ(FocusedName(), "A");
    for (NavDirection move : c.moves) Focus().Move(move);
    EXPECT_EQ(FocusedName(), c.focused);
    EXPECT_TRUE(Focus().Shown());
    // Back to the start for the next case: the first button again.
    while (Focus().Move(NavDirection::Up) || Focus().Move(NavDirection::Left)) {
    }
  }
}

TEST_F(FocusNavigatorTest, PressTapsTheFocusedButtonAndBackPressesTheBackButton) {
  Focus().Move(NavDirection::Right);
  EXPECT_TRUE(Focus().Press());
  EXPECT_TRUE(Focus().Back());
  EXPECT_EQ(calls_->log, (std::vector<std::string>{"B", "Back"}));
}

TEST_F(FocusNavigatorTest, ADialogHidesTheScreenUnderItAndItsOwnButtonIsBack) {
  Focus().Move(NavDirection::Right);
  dialog_->SetActive(true);
  EXPECT_EQ(Names(Focus().Screen()), (std::vector<std::string>{"Ok"}));
  EXPECT_EQ(FocusedName(), "Ok") << "the focus left the hidden screen";
  EXPECT_FALSE(Focus().PressAction(ButtonAction::kHorn)) << "no horn under a dialog";
  EXPECT_TRUE(Focus().Back());
  EXPECT_TRUE(Focus().TogglePause()) << "no pause control here: the dialog's back";
  EXPECT_EQ(calls_->log, (std::vector<std::string>{"Ok", "Ok"}));
}

TEST_F(FocusNavigatorTest, AScreenOpensFocusedOnTheButtonMarkedFirstAndItsMarkTellsItApart) {
  engine_.Tree().Find("C")->GetComponent<Button>()->focusFirst = true;
  EXPECT_EQ(FocusedName(), "C") << "not the first in the tree";
  const uint64_t screen = Focus().ScreenMark();
  EXPECT_EQ(Focus().ScreenMark(), screen);
  dialog_->SetActive(true);
  EXPECT_NE(Focus().ScreenMark(), screen);
  EXPECT_EQ(FocusedName(), "Ok");
  dialog_->SetActive(false);
  EXPECT_EQ(Focus().ScreenMark(), screen);
  EXPECT_EQ(FocusedName(), "C") << "back on the screen, the focus starts again where it starts";
}

TEST_F(FocusNavigatorTest, AWayOnThatAChoiceBringsOutTakesTheFocusOnceAndOnlyWhenItComes) {
  Button& start = *engine_.Tree().Find("D")->GetComponent<Button>();
  start.focusWhenShown = true;
  start.GetObject().SetActive(false);
  Focus().Move(NavDirection::Right);
  EXPECT_EQ(FocusedName(), "B");
  start.GetObject().SetActive(true);
  EXPECT_EQ(FocusedName(), "D") << "the way on came onto the screen";
  Focus().Move(NavDirection::Left);
  EXPECT_EQ(FocusedName(), "C") << "once there, it holds the focus no more than any button";
  EXPECT_EQ(FocusedName(), "C");
  dialog_->SetActive(true);
  EXPECT_EQ(FocusedName(), "Ok");
  dialog_->SetActive(false);
  EXPECT_EQ(FocusedName(), "D") << "after a dialog over the screen the focus comes back to the way on";
}

TEST_F(FocusNavigatorTest, WithoutABackButtonGoingBackPausesAndTheHornIsHeld) {
  engine_.Tree().Find("Back")->SetActive(false);
  EXPECT_TRUE(Focus().Back());
  EXPECT_TRUE(Focus().TogglePause());
  EXPECT_TRUE(Focus().HoldAction(ButtonAction::kHorn, true));
  EXPECT_TRUE(Focus().HoldAction(ButtonAction::kHorn, false));
  EXPECT_FALSE(Focus().HoldAction(ButtonAction::kHorn, false)) << "nothing held any more";
  EXPECT_TRUE(Focus().PressAction(ButtonAction::kPause));
  EXPECT_FALSE(Focus().PressAction(ButtonAction::kCamera)) << "no camera button on this screen";
  EXPECT_EQ(calls_->log, (std::vector<std::string>{"Pause", "Pause", "Horn down", "Horn up", "Pause"}));
}

TEST_F(FocusNavigatorTest, AScreenWithNoButtonsHasNoFocusAndNothingToPress) {
  engine_.Tree().Find("Canvas")->SetActive(false);
  EXPECT_EQ(Focus().Focused(), nullptr);
  EXPECT_FALSE(Focus().Move(NavDirection::Down));
  EXPECT_FALSE(Focus().Press());
  EXPECT_FALSE(Focus().Back());
  EXPECT_TRUE(calls_->log.empty());
}

}  // namespace
}  // namespace engine::testing
