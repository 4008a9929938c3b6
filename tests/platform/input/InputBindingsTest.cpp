// One table says which key and which controller button does what; a controls file rebinds it,
// and a bad file changes nothing.

#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputBindings.h"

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
