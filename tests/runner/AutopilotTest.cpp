// The built-in player on the game's real scenes.

#include <gtest/gtest.h>

#include "platform/ads/AdsService.h"
#include "platform/physics/Physics.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/vehicle/VehicleController.h"
#include "runner/Autopilot.h"
#include "runner/Autoplay.h"
#include "runner/GameSession.h"
#include "runner/ScriptRunner.h"

namespace runner {
namespace {

class AutopilotTest : public ::testing::Test {
 protected:
  AutopilotTest() : session_(MakeOptions(), nullptr), host_(session_.GetEngine(), 60) {
    session_.Trace().AddListener([this](const Json& event) {
      if (event["event"] == "error") errors_.push_back(event["text"]);
    });
  }
  static Options MakeOptions() {
    Options options;
    options.memoryStore = true;
    options.dataDir = BUS_GAME_DATA_DIR;
    return options;
  }
  engine::Engine& Engine() { return session_.GetEngine(); }
  bool Script(std::string_view text) {
    ScriptRunner runner(Engine(), session_.Trace(), host_);
    return runner.Run(ParseScript(text));
  }
  /// Lets the player play until it stops; its notes are kept.
  AutopilotOutcome Play(Autopilot& pilot, double gameSeconds = 600) {
    pilot.SetNoteListener([this](const std::string& note) { notes_.push_back(note); });
    // Counted in frames: a game held at time scale 0 must not hold the test.
    for (long frame = 0; pilot.Outcome() == AutopilotOutcome::Playing && frame < gameSeconds * 60; ++frame) {
      pilot.Tick();
      host_.AdvanceFrame();
    }
    return pilot.Outcome();
  }
  bool Noted(std::string_view text) const {
    for (const std::string& note : notes_)
      if (note.find(text) != std::string::npos) return true;
    return false;
  }

  GameSession session_;
  FixedClockHost host_;
  std::vector<std::string> errors_;
  std::vector<std::string> notes_;
};

TEST_F(AutopilotTest, PlaysALevelFromTheMainMenu) {
  ASSERT_TRUE(session_.SetupError().empty()) << session_.SetupError();
  ASSERT_TRUE(Script("store UnlockedLevel1 2\nboot MainMenu\n"));
  LevelRun run = PlayLevel(session_, {1, 1, 0}, 1.0f / 60, nullptr);
  EXPECT_EQ(run.outcome, AutopilotOutcome::Completed);
  EXPECT_EQ(Engine().Prefs().GetInt("SelectedMode"), 1);
  EXPECT_EQ(Engine().Prefs().GetInt("SelectedLevelSelectedMode"), 1);
  EXPECT_GE(run.coins, 500);  // the completion reward, at least
  EXPECT_GT(run.secondsLeft, 0);
  EXPECT_TRUE(errors_.empty()) << errors_[0];
}

TEST_F(AutopilotTest, TakesOverInTheMiddleOfALevel) {
  // On foot, the objective answered, then paused: the player resumes and plays on.
  ASSERT_TRUE(Script(
      "store SelectedMode 1\nstore SelectedLevelSelectedMode 2\nboot GamePlay 1\n"
      "seconds 3\nclick OKBtnOPPressed\njoystick 0 1\nseconds 0.5\njoystick 0 0\nclick PauseBtnPressed\nframes 2\n"));
  Autopilot pilot(Engine());
  EXPECT_EQ(Play(pilot), AutopilotOutcome::Completed);
  EXPECT_TRUE(Noted("boarded"));
  EXPECT_TRUE(Noted("reached stop 2"));
  EXPECT_TRUE(errors_.empty()) << errors_[0];
}

TEST_F(AutopilotTest, ARestartedLevelIsPlayedAfresh) {
  ASSERT_TRUE(Script("store SelectedMode 1\nstore SelectedLevelSelectedMode 1\nboot GamePlay 1\n"));
  Autopilot pilot(Engine());
  pilot.SetNoteListener([this](const std::string& note) { notes_.push_back(note); });
  for (int frame = 0; !Noted("reached stop 1") && frame < 60 * 120; ++frame) {
    pilot.Tick();
    host_.AdvanceFrame();
  }
  ASSERT_TRUE(Noted("reached stop 1"));
  ASSERT_TRUE(Script("seconds 25\nclick PauseBtnPressed\nclick RestartBtnPressed\nframes 2\n")) << errors_.back();
  notes_.clear();
  EXPECT_EQ(Play(pilot), AutopilotOutcome::Completed);
  EXPECT_TRUE(Noted("boarded"));
  EXPECT_TRUE(Noted("reached stop 1"));
  EXPECT_TRUE(errors_.empty()) << errors_[0];
}

TEST_F(AutopilotTest, RefillIsPaidWhenAffordableElseWatched) {
  struct Case {
    int coins;
    bool videoReady;
    std::string note;
  };
  for (const Case& c : {Case{4000, true, "refill: paid 3500 coins"}, Case{100, true, "refill: watching a video"},
                        Case{100, false, "refill: watching a video"}}) {
    SCOPED_TRACE(c.note);
    notes_.clear();
    ASSERT_TRUE(Script("store Coins " + std::to_string(c.coins) + "\nstore SelectedMode 1\n" +
                       "store SelectedLevelSelectedMode 1\nboot GamePlay 1\n" +
                       (c.videoReady ? "ads rewarded ready\n" : "ads rewarded unready\n")));
    Autopilot pilot(Engine());
    // Drive until boarded, then run the tank down to the warning level.
    for (int frame = 0; !Noted("boarded") && frame < 60 * 60; ++frame) {
      pilot.SetNoteListener([this](const std::string& note) { notes_.push_back(note); });
      pilot.Tick();
      host_.AdvanceFrame();
    }
    ASSERT_TRUE(Script("fuel 15\n"));
    Engine().Ads().SetManualRewardedFinish(false);  // the video plays to its end by itself
    Play(pilot, 30);
    EXPECT_TRUE(Noted(c.note));
    if (c.coins >= 3500) {
      EXPECT_LT(Engine().Prefs().GetInt("Coins"), c.coins);
    }
  }
}

TEST_F(AutopilotTest, PlaysALevelToItsEndByTouchAloneUnderEachTouchScheme) {
  // Off-road level 2, the shortest; from the main menu, every press a finger on the screen.
  const std::string level =
      "store UnlockedLevel1 2\nstore SelectedMode 1\nstore SelectedLevelSelectedMode 1\nboot MainMenu\n"
      "autopilot touch\n";
  struct Case {
    int scheme;
    std::string end;
  };
  for (const Case& c : {Case{0, "until active path=Canvas/levelCompletePanel value=true timeout 600"},
                        Case{2, "until active path=Canvas/levelCompletePanel value=true timeout 600"},
                        Case{3, "until active path=Canvas/levelCompletePanel value=true timeout 600"},
                        // Tilting the phone is the one scheme a finger cannot steer.
                        Case{1, "until autopilot note=\"this control scheme does not steer by touch\" timeout 600"}}) {
    SCOPED_TRACE(c.scheme);
    std::vector<std::string> notes;
    int listener = session_.Trace().AddListener([&](const Json& event) {
      if (event["event"] == "autopilot") notes.push_back(event["note"]);
    });
    EXPECT_TRUE(Script("store VehicleController.ControlScheme " + std::to_string(c.scheme) + "\n" + level + c.end))
        << (errors_.empty() ? "" : errors_.back());
    session_.Trace().RemoveListener(listener);
    if (c.scheme != 1) {
      EXPECT_EQ(notes, (std::vector<std::string>{"boarded", "reached stop 1", "reached stop 2"}));
    }
  }
}

TEST_F(AutopilotTest, ALockedLevelBlocksIt) {
  ASSERT_TRUE(Script("boot MainMenu\n"));
  LevelRun run = PlayLevel(session_, {0, 6, 0}, 1.0f / 60, nullptr);
  EXPECT_EQ(run.outcome, AutopilotOutcome::Blocked);
  EXPECT_EQ(Engine().Tree().ActiveSceneName(), "MainMenu");
}

}  // namespace
}  // namespace runner

namespace runner {
namespace {

/// A fresh game on a memory profile with the level open and the main menu up.
class LevelOpenSession {
 public:
  LevelOpenSession(int mode, int level) : session_(MakeOptions(), nullptr) {
    if (!session_.SetupError().empty()) return;
    session_.GetEngine().Prefs().SetIntQuietly(mode == 0 ? "UnlockedLevel0" : "UnlockedLevel1", level + 1);
    ready_ = session_.GetEngine().Tree().LoadSceneNow("MainMenu");
  }
  bool Ready() const { return ready_; }
  GameSession& Session() { return session_; }

 private:
  static Options MakeOptions() {
    Options options;
    options.memoryStore = true;
    options.dataDir = BUS_GAME_DATA_DIR;
    return options;
  }
  GameSession session_;
  bool ready_ = false;
};

// Every level of both modes, played from the menu by the built-in player on a profile with the
// level open: each is completed with time left on the countdown and fuel in the tank.
class EveryLevelByTheBuiltInPlayer : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevelByTheBuiltInPlayer, IsCompletedWithinItsTimeAllowance) {
  const int mode = GetParam() / 10, level = GetParam() % 10;
  LevelOpenSession open(mode, level);
  ASSERT_TRUE(open.Ready()) << open.Session().SetupError();
  GameSession& session = open.Session();
  // Once a second of driving the line from the chase camera (the far one on odd levels) to the
  // bus is clear: no building, wall, fence or hill hides it.
  engine::Engine& engine = session.GetEngine();
  double nextLook = 0;
  int looks = 0;
  auto watchCamera = [&] {
    if (engine.Schedule().GameTime() < nextLook) return;
    auto* camera = engine.Tree().FindObjectOfType<engine::DrivingCamera>();
    const engine::VehicleController* bus = camera ? camera->target.Get() : nullptr;
    if (!bus || !camera->Running() || !bus->canControl) return;
    nextLook = engine.Schedule().GameTime() + 1;
    camera->view = level % 2 == 1 ? engine::DrivingView::FarChase : engine::DrivingView::Chase;
    const engine::Vec3 eye = camera->GetTransform().Position();
    const engine::Vec3 sight = engine::DrivingCamera::SightPoint(bus->GetTransform());
    ++looks;
    EXPECT_FALSE(engine.GetPhysics().SegmentHitsStatic(sight, eye))
        << LevelLabel(mode, level) << " at " << engine.Schedule().GameTime() << " s: camera at " << eye.x << ", "
        << eye.y << ", " << eye.z << ", bus at " << sight.x << ", " << sight.z;
  };
  LevelRun run = PlayLevel(session, {mode, level, 0}, 1.0f / 60, nullptr, false, watchCamera);
  EXPECT_GT(looks, 30) << "the camera was looked at while driving";
  EXPECT_EQ(run.outcome, AutopilotOutcome::Completed) << LevelLabel(mode, level);
  EXPECT_GT(run.secondsLeft, 0) << LevelLabel(mode, level);
  // One tank lasts: no refill, and a margin for a wrong turn, widest on the first levels.
  EXPECT_EQ(run.refills, 0) << LevelLabel(mode, level);
  EXPECT_GE(run.fuelLeft, level < 3 ? 30 : 15) << LevelLabel(mode, level);
}

// The first three levels of each mode, by the built-in player at a keyboard with a person's
// reactions, from the driver's first step, on one tank.
class FirstLevelsByAKeyboardPlayer : public ::testing::TestWithParam<int> {};

TEST_P(FirstLevelsByAKeyboardPlayer, AreCompletedWithoutARefill) {
  const int mode = GetParam() / 3, level = GetParam() % 3;
  LevelOpenSession open(mode, level);
  ASSERT_TRUE(open.Ready()) << open.Session().SetupError();
  LevelRun run = PlayLevel(open.Session(), {mode, level, 0}, 1.0f / 60, nullptr, true);
  EXPECT_EQ(run.outcome, AutopilotOutcome::Completed) << LevelLabel(mode, level);
  EXPECT_EQ(run.refills, 0) << LevelLabel(mode, level);
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstLevelsByAKeyboardPlayer, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param < 3 ? "city_" : "offroad_") +
                                  std::to_string(info.param % 3 + 1);
                         });

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelByTheBuiltInPlayer, ::testing::Range(0, 20),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string label = LevelLabel(info.param / 10, info.param % 10);
                           for (char& c : label)
                             if (c == ' ') c = '_';
                           return label;
                         });

}  // namespace
}  // namespace runner
