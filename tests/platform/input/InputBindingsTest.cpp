// One table says which key and which controller button does what; a controls file rebinds it,
// and a bad file changes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/InputBindings.h"
#include "platform/input/OnScreenControl.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Widget.h"
#include "support/CallLog.h"

namespace engine::testing {
namespace {

using Device = InputDevice;

TEST(InputBindings, DefaultsCoverMenusDrivingAndTheButtonsOwnControls) {
  InputBindings bindings;
  struct Case {
    InputAction action;
    Device device;
    const char* input;
  } cases[] = {
      {InputAction::NavUp, Device::Keyboard, "Up"},         {InputAction::NavUp, Device::Keyboard, "w"},
      {InputAction::NavLeft, Device::Controller, "dpleft"}, {InputAction::Press, Device::Keyboard, "Return"},
      {InputAction::Press, Device::Keyboard, "Space"},      {InputAction::Press, Device::Controller, "a"},
      {InputAction::Back, Device::Keyboard, "Escape"},      {InputAction::Back, Device::Controller, "b"},
      {InputAction::Pause, Device::Controller, "start"},    {InputAction::Horn, Device::Keyboard, "H"},
      {InputAction::Horn, Device::Controller, "y"},         {InputAction::Radio, Device::Keyboard, "R"},
      {InputAction::Camera, Device::Keyboard, "C"},         {InputAction::Brake, Device::Keyboard, "Space"},
      {InputAction::Brake, Device::Controller, "x"},        {InputAction::Throttle, Device::Keyboard, "W"},
      {InputAction::Fullscreen, Device::Keyboard, "F11"},
  };
  for (const Case& c : cases) EXPECT_TRUE(bindings.Triggers(c.action, c.device, c.input)) << c.input;
  EXPECT_FALSE(bindings.Triggers(InputAction::Horn, Device::Keyboard, "y")) << "a key is not a pad button";
  EXPECT_FALSE(bindings.Triggers(InputAction::Back, Device::Keyboard, "Esc"));
}

TEST(InputBindings, AControlsFileReplacesTheListsItNamesAndKeepsTheRest) {
  InputBindings bindings;
  ASSERT_EQ(bindings.Apply(R"({"keyboard": {"horn": ["J", "K"], "camera": []},
                                "controller": {"brake": ["leftshoulder"]}})"),
            std::nullopt);
  EXPECT_TRUE(bindings.Triggers(InputAction::Horn, Device::Keyboard, "J"));
  EXPECT_TRUE(bindings.Triggers(InputAction::Horn, Device::Keyboard, "k"));
  EXPECT_FALSE(bindings.Triggers(InputAction::Horn, Device::Keyboard, "H")) << "the list is replaced";
  EXPECT_TRUE(bindings.Inputs(InputAction::Camera, Device::Keyboard).empty()) << "an empty list unbinds";
  EXPECT_TRUE(bindings.Triggers(InputAction::Brake, Device::Controller, "leftshoulder"));
  EXPECT_FALSE(bindings.Triggers(InputAction::Brake, Device::Controller, "x"));
  EXPECT_TRUE(bindings.Triggers(InputAction::Horn, Device::Controller, "y")) << "the pad's horn is untouched";
  EXPECT_TRUE(bindings.Triggers(InputAction::Back, Device::Keyboard, "Escape"));
}

TEST(InputBindings, ABadControlsFileIsReportedAndChangesNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"{ not json", "not valid JSON"},
      {"[]", "must be an object"},
      {R"({"mouse": {}})", "unknown section \"mouse\""},
      {R"({"keyboard": []})", "\"keyboard\" must be an object"},
      {R"({"keyboard": {"honk": ["H"]}})", "\"keyboard\" names no action \"honk\""},
      {R"({"keyboard": {"horn": "H"}})", "\"keyboard.horn\" must be a list"},
      {R"({"keyboard": {"horn": [7]}})", "\"keyboard.horn\" holds something that is not a key or button name"},
      {R"({"keyboard": {"horn": [""]}})", "not a key or button name"},
      // A good section does not count when a later one is bad.
      {R"({"keyboard": {"horn": ["J"]}, "controller": {"horn": [null]}})", "\"controller.horn\" holds something"},
  };
  for (const auto& [text, message] : cases) {
    InputBindings bindings;
    std::optional<std::string> error = bindings.Apply(text);
    ASSERT_TRUE(error) << text;
    EXPECT_NE(error->find(message), std::string::npos) << *error;
    EXPECT_TRUE(bindings.Triggers(InputAction::Horn, Device::Keyboard, "H")) << text;
    EXPECT_FALSE(bindings.Triggers(InputAction::Horn, Device::Keyboard, "J")) << text;
  }
}

TEST(InputBindings, TheControlsFileLivesUnderTheConfigurationDirectory) {
  EXPECT_EQ(InputBindings::DefaultFile("/cfg", "/home/p"), "/cfg/bus-game/controls.json");
  EXPECT_EQ(InputBindings::DefaultFile(nullptr, "/home/p"), "/home/p/.config/bus-game/controls.json");
  EXPECT_EQ(InputBindings::DefaultFile("relative", "/home/p"), "/home/p/.config/bus-game/controls.json");
  EXPECT_EQ(InputBindings::DefaultFile("", nullptr), "");
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// While the bus is driven (its driving controls on the screen) a key that drives does only that;
// keys and buttons that only press still press a dialog's focused button.
class DrivingKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Tree().Scenes().Register("Drive", [this](Engine& e) {
      Object& canvas = e.Tree().CreateObject("Canvas");
      calls_ = &canvas.AddComponent<CallLog>();
      controls_ = &e.Tree().CreateObject("Controls", &canvas);
      Object& pedal = e.Tree().CreateObject("Throttle", controls_);
      Place(pedal, 1110, 530);
      pedal.AddComponent<Button>();
      pedal.AddComponent<OnScreenControl>().role = ControlRole::Throttle;
      for (auto [name, x] : {std::pair{"Ok", 400.0f}, std::pair{"Other", 700.0f}}) {
        Object& button = e.Tree().CreateObject(name, &canvas);
        Place(button, x, 300);
        button.AddComponent<Button>().onClick.push_back({calls_, name, {}});
      }
      return std::optional<std::string>();
    });
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("Drive"));
    engine_.Frame(1.0f / 60);
  }
  static void Place(Object& object, float x, float y) {
    auto& widget = object.AddComponent<Widget>();
    widget.x = x, widget.y = y, widget.width = 200, widget.height = 100;
  }
  void Tap(InputDevice device, std::string_view input) {
    PerformInput(engine_, bindings_, device, input, true);
    PerformInput(engine_, bindings_, device, input, false);
  }

  Engine engine_;
  InputBindings bindings_;
  CallLog* calls_ = nullptr;
  Object* controls_ = nullptr;
};

TEST_F(DrivingKeysTest, KeysThatDriveNeitherMoveNorPressTheFocusWhileTheBusIsDriven) {
  struct Case {
    bool driven;
    InputDevice device;
    const char* input;
    std::vector<std::string> calls;  ///< after the input, then Return to show where the focus is
  } cases[] = {
      {true, Device::Keyboard, "Space", {"Ok"}},      // the brake
      {true, Device::Keyboard, "D", {"Ok"}},          // steering right: the focus stays on Ok
      {true, Device::Controller, "dpright", {"Ok"}},  // the same on a pad
      {true, Device::Keyboard, "Return", {"Ok", "Ok"}},
      {true, Device::Controller, "a", {"Ok", "Ok"}},
      {false, Device::Keyboard, "Space", {"Ok", "Ok"}},  // on foot or on a menu Space presses
      {false, Device::Keyboard, "D", {"Other"}},         // and the arrows move the focus
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input + std::string(c.driven ? " while driven" : " while not driven"));
    calls_->log.clear();
    controls_->SetActive(c.driven);
    engine_.Focus().Move(NavDirection::Left);  // back on Ok
    Tap(c.device, c.input);
    Tap(Device::Keyboard, "Return");
    EXPECT_EQ(calls_->log, c.calls);
  }
}

}  // namespace
}  // namespace engine::testing
