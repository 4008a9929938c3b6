// Every finger is its own pointer: one holds the throttle while another steers, and a finger let
// go releases only what it held; a click lands only where it began.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/OnScreenControl.h"
#include "platform/input/PointerControls.h"
#include "platform/ui/Widget.h"
#include "support/CallLog.h"

namespace engine::testing {
namespace {

class PointerControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Tree().Scenes().Register("Controls", [this](Engine& e) {
      Object& canvas = e.Tree().CreateObject("Canvas");
      calls_ = &canvas.AddComponent<CallLog>();
      Add(canvas, "SteerLeft", 30, 560, ControlRole::SteerLeft);
      Add(canvas, "SteerRight", 180, 560, ControlRole::SteerRight);
      Add(canvas, "Throttle", 1110, 530, ControlRole::Throttle);
      Button& horn = Add(canvas, "HornBtn", 1140, 380);
      horn.onPointerDown.push_back({calls_, "Horn", Args({"true"})});
      horn.onPointerUp.push_back({calls_, "Horn", Args({"false"})});
      Add(canvas, "Radio", 1100, 18).onClick.push_back({calls_, "Radio", {}});
      // A dialog over the whole screen with its one button; off at first.
      dialog_ = &e.Tree().CreateObject("Dialog", &canvas);
      auto& sheet = dialog_->AddComponent<Widget>();
      sheet.width = 1280, sheet.height = 720;
      ok_ = &Add(*dialog_, "Ok", 540, 400);
      ok_->onClick.push_back({calls_, "Ok", {}});
      dialog_->SetActive(false);
      return std::optional<std::string>();
    });
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("Controls"));
    engine_.Frame(1.0f / 60);
  }
  Button& Add(Object& parent, std::string name, float x, float y, std::optional<ControlRole> role = {}) {
    Object& object = engine_.Tree().CreateObject(std::move(name), &parent);
    if (role) object.AddComponent<OnScreenControl>().role = *role;
    auto& widget = object.AddComponent<Widget>();
    widget.x = x, widget.y = y, widget.width = 130, widget.height = 130;
    return object.AddComponent<Button>();
  }

  Engine engine_;
  PointerControls pointers_;
  CallLog* calls_ = nullptr;
  Object* dialog_ = nullptr;
  Button* ok_ = nullptr;
};

TEST_F(PointerControlsTest, OneFingerHoldsGoWhileAnotherSteers) {
  pointers_.Down(engine_, 0, {1170, 600});  // Go
  pointers_.Down(engine_, 1, {240, 620});   // steer right
  EXPECT_EQ(pointers_.Driving().throttle, 1);
  EXPECT_EQ(pointers_.Driving().steer, 1);
  EXPECT_TRUE(engine_.GetInput().Pointer(0).held);
  EXPECT_TRUE(engine_.GetInput().Pointer(1).held);
  // The steering hand slides over to the left button: still the right one until it lets go.
  pointers_.Move(engine_, 1, {90, 620});
  pointers_.Up(engine_, 1);
  pointers_.Down(engine_, 1, {90, 620});
  EXPECT_EQ(pointers_.Driving().steer, -1);
  pointers_.Up(engine_, 1);
  EXPECT_EQ(pointers_.Driving().throttle, 1) << "letting go of the steering keeps the throttle";
  EXPECT_EQ(pointers_.Driving().steer, 0);
  EXPECT_TRUE(pointers_.HoldsDrivingControl());
  pointers_.Up(engine_, 0);
  EXPECT_FALSE(pointers_.HoldsDrivingControl());
  EXPECT_EQ(pointers_.Driving().throttle, 0);
}

TEST_F(PointerControlsTest, AFingerLetGoOffItsButtonReleasesOnlyThatButtonAndClicksNothing) {
  pointers_.Down(engine_, 0, {1200, 440});  // horn held
  pointers_.Down(engine_, 1, {1150, 60});   // the radio, then slides off it
  pointers_.Move(engine_, 1, {640, 360});
  pointers_.Up(engine_, 1);
  EXPECT_EQ(calls_->log, (std::vector<std::string>{"Horn true"})) << "no radio click, the horn still held";
  EXPECT_TRUE(pointers_.Pressing(engine_.Tree().Find("HornBtn")->GetComponent<Button>()));
  pointers_.Down(engine_, 2, {1150, 60});
  pointers_.Up(engine_, 2);
  pointers_.Up(engine_, 0);
  EXPECT_EQ(calls_->log, (std::vector<std::string>{"Horn true", "Radio", "Horn false"}));
}

TEST_F(PointerControlsTest, AFingerHeldAsADialogOpensPressesNothingUntilItIsLiftedAndTapsAgain) {
  struct Case {
    const char* what;
    Vec2 ok;  ///< where the dialog's button sits
  } cases[] = {
      {"the dialog's button away from the finger", {540, 400}},
      {"the dialog's button under the finger", {1100, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls_->log.clear();
    dialog_->SetActive(false);
    auto* place = ok_->GetObject().GetComponent<Widget>();
    place->x = c.ok.x, place->y = c.ok.y;
    pointers_.Down(engine_, 0, {1150, 60});  // on the radio
    dialog_->SetActive(true);
    pointers_.Up(engine_, 0);
    EXPECT_TRUE(calls_->log.empty()) << "neither the radio under the dialog nor the dialog's button";
    const Vec2 tap{c.ok.x + 50, c.ok.y + 40};
    pointers_.Down(engine_, 0, tap);
    pointers_.Up(engine_, 0);
    EXPECT_EQ(calls_->log, (std::vector<std::string>{"Ok"})) << "a new tap on the dialog presses it";
  }
}

TEST_F(PointerControlsTest, FingersOutsideTheSlotsAreIgnored) {
  pointers_.Down(engine_, PointerControls::kFingers, {1170, 600});
  pointers_.Down(engine_, -1, {1170, 600});
  EXPECT_FALSE(pointers_.HoldsDrivingControl());
  EXPECT_FALSE(engine_.GetInput().Pointer(-1).held);
  pointers_.Up(engine_, 3);  // never down
  EXPECT_TRUE(calls_->log.empty());
}

}  // namespace
}  // namespace engine::testing
