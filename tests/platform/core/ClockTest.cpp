#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Probe.h"

namespace {

class Clock : public ::testing::Test, public probe::EngineFixture {
 protected:
  void SetUp() override {
    Scene("S", [&](engine::Engine& e) {
      probe::Probe& p = AddProbe(e.Tree().CreateObject("o"), "o");
      p.quietFrames = true;
      p.onFixed = [&] {
        ++steps;
        fixedDelta = engine.Schedule().DeltaTime();
      };
    });
    ASSERT_TRUE(engine.Tree().LoadSceneNow("S"));
  }
  int steps = 0;
  float fixedDelta = 0;
};

TEST_F(Clock, PhysicsStepsFollowScaledAndCappedFrameTime) {
  struct Case {
    const char* what;
    float frameSeconds;
    float scale;
    int frames;
    int expectedSteps;
    double expectedGameTime;
  };
  const Case cases[] = {
      {"one second at 60 fps", 1.0f / 60, 1, 60, 50, 1.0},
      {"long frames are capped at a third of a second", 1.0f, 1, 3, 50, 1.0},
      {"half speed", 0.02f, 0.5f, 10, 5, 0.1},
      {"paused", 1.0f / 60, 0, 60, 0, 0.0},
      {"nearly paused", 1.0f / 60, 0.0001f, 60, 0, 0.0001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    steps = 0;
    engine.Schedule().SetTimeScale(c.scale);
    double before = engine.Schedule().GameTime();
    Frames(c.frames, c.frameSeconds);
    EXPECT_EQ(steps, c.expectedSteps);
    EXPECT_NEAR(engine.Schedule().GameTime() - before, c.expectedGameTime, 1e-5);
    EXPECT_FLOAT_EQ(engine.Schedule().DeltaTime(), std::min(c.frameSeconds, engine::Time::kMaxFrameSeconds) * c.scale);
  }
}

TEST_F(Clock, FrameTimeIsThePhysicsStepInsideFixedUpdate) {
  Frames(2);
  EXPECT_FLOAT_EQ(fixedDelta, engine::Time::kFixedDeltaTime);
  EXPECT_FLOAT_EQ(engine.Schedule().DeltaTime(), kFrame);
}

TEST_F(Clock, NonsenseInputsLeaveTheClockUsable) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  engine.Schedule().SetTimeScale(nan);
  EXPECT_GE(engine.Schedule().TimeScale(), 0.0f);
  engine.Schedule().SetTimeScale(-3);
  EXPECT_EQ(engine.Schedule().TimeScale(), 0.0f);
  engine.Schedule().SetTimeScale(1);
  engine.Frame(nan);
  engine.Frame(-1);
  EXPECT_TRUE(std::isfinite(engine.Schedule().GameTime()));
  Frames(60);
  EXPECT_NEAR(engine.Schedule().GameTime(), 1.0, 1e-5);
  EXPECT_EQ(steps, 50);
}

}  // namespace
