#include <gtest/gtest.h>

#include "runner/Script.h"

namespace runner {
namespace {

struct GoodLine {
  std::string text;
  CommandKind kind;
  std::string name;
  std::vector<std::string> args;
  std::array<float, 3> values;
  int count;
  bool flag;
};

TEST(ScriptParse, EveryCommandReadsItsArguments) {
  const std::vector<GoodLine> cases = {
      {"store Coins 2500", CommandKind::Store, "Coins", {}, {}, 2500, false},
      {"store SelectedLevel -1", CommandKind::Store, "SelectedLevel", {}, {}, -1, false},
      {"boot MainMenu", CommandKind::Boot, "MainMenu", {}, {}, 0, false},
      {"boot GamePlay 1", CommandKind::Boot, "GamePlay 1", {}, {}, 0, false},
      {"boot \"GamePlay 1\"", CommandKind::Boot, "GamePlay 1", {}, {}, 0, false},
      {"frames 12", CommandKind::Frames, "", {}, {}, 12, false},
      {"seconds 1.5", CommandKind::Seconds, "", {}, {1.5f, 0, 0}, 0, false},
      {"until scene", CommandKind::Until, "scene", {}, {kDefaultUntilTimeout, 0, 0}, 0, false},
      {"click StartBtnMMP", CommandKind::Click, "StartBtnMMP", {}, {}, 0, false},
      {"click LevelSelectionHandler.SelectLevel 3",
       CommandKind::Click,
       "LevelSelectionHandler.SelectLevel",
       {"3"},
       {},
       0,
       false},
      {"press HornBtn", CommandKind::Press, "HornBtn", {}, {}, 0, false},
      {"release HornBtn", CommandKind::Release, "HornBtn", {}, {}, 0, false},
      {"joystick 0 -1", CommandKind::Joystick, "", {}, {0, -1, 0}, 0, false},
      {"drive 1 0 -0.5", CommandKind::Drive, "", {}, {1, 0, -0.5f}, 0, false},
      {"axes 0.25 0", CommandKind::Axes, "", {}, {0.25f, 0, 0}, 0, false},
      {"pointer down 640 360", CommandKind::PointerDown, "", {}, {640, 360, 0}, 0, false},
      {"pointer move 700 360", CommandKind::PointerMove, "", {}, {700, 360, 0}, 0, false},
      {"pointer up", CommandKind::PointerUp, "", {}, {}, 0, false},
      {"pointer down 100 600 1", CommandKind::PointerDown, "", {}, {100, 600, 0}, 1, false},
      {"pointer move 120 600 1", CommandKind::PointerMove, "", {}, {120, 600, 0}, 1, false},
      {"pointer up 9", CommandKind::PointerUp, "", {}, {}, 9, false},
      {"nav up", CommandKind::Nav, "up", {}, {}, 0, false},
      {"nav right", CommandKind::Nav, "right", {}, {}, 0, false},
      {"nav press", CommandKind::Nav, "press", {}, {}, 0, false},
      {"nav back", CommandKind::Nav, "back", {}, {}, 0, false},
      {"fuel 12.5", CommandKind::Fuel, "", {}, {12.5f, 0, 0}, 0, false},
      {"call LevelWiseControllingCity.SettingParkingPosition 0",
       CommandKind::Call,
       "LevelWiseControllingCity.SettingParkingPosition",
       {"0"},
       {},
       0,
       false},
      {"ads rewarded ready", CommandKind::AdsRewarded, "", {}, {}, 0, true},
      {"ads rewarded unready", CommandKind::AdsRewarded, "", {}, {}, 0, false},
      {"ads complete true", CommandKind::AdsComplete, "", {}, {}, 0, true},
      {"ads complete false", CommandKind::AdsComplete, "", {}, {}, 0, false},
      {"autopilot on", CommandKind::Autopilot, "", {}, {}, 0, true},
      {"autopilot off", CommandKind::Autopilot, "", {}, {}, 0, false},
      {"autopilot touch", CommandKind::Autopilot, "touch", {}, {}, 0, true},
      {"dump", CommandKind::Dump, "", {}, {}, 0, false},
      {"screenshot shots/menu.png", CommandKind::Screenshot, "shots/menu.png", {}, {}, 0, false},
      {"  dump   # trailing comment", CommandKind::Dump, "", {}, {}, 0, false},
  };
  for (const GoodLine& c : cases) {
    SCOPED_TRACE(c.text);
    Script script = ParseScript(c.text);
    ASSERT_TRUE(script.errors.empty()) << script.errors[0].message;
    ASSERT_EQ(script.commands.size(), 1u);
    const Command& command = script.commands[0];
    EXPECT_EQ(command.kind, c.kind);
    EXPECT_EQ(command.name, c.name);
    EXPECT_EQ(command.args, c.args);
    EXPECT_EQ(command.values, c.values);
    EXPECT_EQ(command.count, c.count);
    EXPECT_EQ(command.flag, c.flag);
  }
}

TEST(ScriptParse, UntilReadsConditionsAndTimeout) {
  Script script = ParseScript("until log text=\"Level Complete\" level=info timeout 2.5");
  ASSERT_TRUE(script.errors.empty());
  const Command& command = script.commands[0];
  EXPECT_EQ(command.name, "log");
  EXPECT_EQ(command.matches, (std::vector<FieldMatch>{{"text", "Level Complete"}, {"level", "info"}}));
  EXPECT_FLOAT_EQ(command.values[0], 2.5f);
}

TEST(ScriptParse, BadLinesAreErrorsNamingTheirLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"teleport 1 2", "unknown command 'teleport'"},
      {"store Coins", "usage: store KEY VALUE"},
      {"store Coins lots", "bad value 'lots'"},
      {"store Coins 99999999999", "bad value"},
      {"boot", "usage: boot SCENE"},
      {"frames", "usage: frames N"},
      {"frames -3", "bad frame count"},
      {"frames 2.5", "bad frame count"},
      {"seconds nan", "bad number of seconds"},
      {"seconds -1", "bad number of seconds"},
      {"seconds 1e30", "bad number of seconds"},
      {"until log timeout 1e30", "timeout S must end the line"},
      {"frames 99999999999", "bad frame count"},
      {"frames 1000001", "bad frame count"},
      {"until", "usage: until"},
      {"until log text", "bad condition 'text'"},
      {"until log timeout", "timeout S must end the line"},
      {"until log timeout 0", "timeout S must end the line"},
      {"until log timeout 3 text=x", "timeout S must end the line"},
      {"click", "usage: click OPERATION"},
      {"joystick 1", "usage: joystick X Y"},
      {"joystick 2 0", "bad value '2'"},
      {"drive 1 0", "usage: drive"},
      {"drive inf 0 0", "bad value 'inf'"},
      {"axes a b", "bad value 'a'"},
      {"pointer", "usage: pointer"},
      {"pointer down 1", "usage: pointer down X Y"},
      {"pointer up 1 2", "usage: pointer up [FINGER]"},
      {"pointer up 10", "bad finger '10'"},
      {"pointer down 1 2 -1", "bad finger '-1'"},
      {"pointer move 1 2 3 4", "usage: pointer move X Y [FINGER]"},
      {"nav", "usage: nav up|down|left|right|press|back"},
      {"nav sideways", "usage: nav"},
      {"nav up up", "usage: nav"},
      {"fuel -5", "bad fuel level"},
      {"call Counter", "bad operation 'Counter'"},
      {"call .Add", "bad operation"},
      {"ads rewarded maybe", "usage: ads"},
      {"ads complete", "usage: ads"},
      {"autopilot", "usage: autopilot on|touch|human|off"},
      {"autopilot fly", "usage: autopilot on|touch|human|off"},
      {"dump now", "usage: dump"},
      {"screenshot", "usage: screenshot FILE"},
      {"boot \"GamePlay 1", "unclosed quote"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    Script script = ParseScript("# set-up\n\nframes 1\n" + text + "\ndump\n");
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_EQ(script.errors[0].line, 4);
    EXPECT_NE(script.errors[0].message.find(message), std::string::npos) << script.errors[0].message;
    EXPECT_EQ(script.commands.size(), 2u);
  }
}

TEST(ScriptParse, CommentsBlankLinesAndCarriageReturnsAreSkipped) {
  Script script = ParseScript("# only a comment\r\n\r\n   \t\r\nframes 2\r\nclick \"A#B\" # a quoted hash stays\r\n");
  ASSERT_TRUE(script.errors.empty());
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[0].line, 4);
  EXPECT_EQ(script.commands[1].name, "A#B");
  EXPECT_TRUE(ParseScript("").commands.empty());
}

}  // namespace
}  // namespace runner
