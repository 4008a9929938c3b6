// The built-in player's keyboard hands: keys only, a reaction time late, no faster than
// fingers go.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runner/HumanHands.h"

namespace runner {
namespace {

// Googletest builds a new fixture for each test, so every test starts with its own engine and
// untouched hands. Cases looped over inside one test share both, and have to let the previous
// case's keys wear off. Time passes only when a frame is run, which makes the delays measured here
// repeatable.
class HumanHandsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  /// One frame of the player asking for `pedals`; returns what reached the game's inputs.
  engine::DrivingInput DriveFrame(const engine::DrivingInput& pedals) {
    // The hands go first and the engine's frame after them, so the clock has already moved on by
    // one frame when the inputs are read.
    hands_.BeginFrame();
    hands_.Drive(pedals);
    engine_.Frame(kFrame);
    return engine_.GetInput().Driving();
  }
  // Exact comparison is meant: a key is either fully down or up, so 0.99 would be a failure. The
  // brake has no negative side and is checked apart.
  static bool IsKey(float value) { return value == -1 || value == 0 || value == 1; }

  engine::Engine engine_;
  // Declared after engine_ because it is built from it; members are built in this order and
  // destroyed in reverse.
  HumanHands hands_{engine_};
};

TEST_F(HumanHandsTest, AnswersAReactionTimeLateWithKeysOnly) {
  struct Case {
    engine::DrivingInput asked;
    engine::DrivingInput keys;  ///< what the keys give once the reaction time has passed
  };
  // Asking for 0.6 throttle gives the whole key, 0.1 gives none, and -0.5 gives the opposite key.
  const Case cases[] = {
      {{0.6f, 0, 0}, {1, 0, 0}},   {{-0.5f, 0, 0}, {-1, 0, 0}}, {{0.1f, 0, 0}, {0, 0, 0}},
      {{0, 0.3f, -1}, {0, 1, -1}}, {{0, 0, 0.95f}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "asked " << c.asked.throttle << " " << c.asked.brake << " " << c.asked.steer);
    hands_.Release();
    for (int frame = 0; frame < 60; ++frame) DriveFrame({});  // settled, the fingers rested
    const engine::DrivingInput before = engine_.GetInput().Driving();
    const double askedAt = engine_.Schedule().RealTime();
    double answeredAt = -1;
    for (int frame = 0; frame < 60; ++frame) {
      engine::DrivingInput seen = DriveFrame(c.asked);
      ASSERT_TRUE(IsKey(seen.throttle) && IsKey(seen.steer) && (seen.brake == 0 || seen.brake == 1));
      // Only the first change counts as the answer. DriveFrame has run the frame by now, so one
      // frame is taken off the clock.
      if (answeredAt < 0 &&
          (seen.throttle != before.throttle || seen.brake != before.brake || seen.steer != before.steer))
        answeredAt = engine_.Schedule().RealTime() - kFrame;  // the frame these inputs were set for
    }
    const engine::DrivingInput seen = engine_.GetInput().Driving();
    EXPECT_EQ(seen.throttle, c.keys.throttle);
    EXPECT_EQ(seen.brake, c.keys.brake);
    EXPECT_EQ(seen.steer, c.keys.steer);
    // The case asking for 0.1 never presses a key, so it has no answer to time. The others may be
    // up to two frames over, as keys can change only at a frame.
    if (answeredAt >= 0) {
      EXPECT_GE(answeredAt - askedAt, HumanHands::kReactionSeconds - 1e-6);
      EXPECT_LE(answeredAt - askedAt, HumanHands::kReactionSeconds + 2 * kFrame);
    }
  }
}

TEST_F(HumanHandsTest, AGentleCurveIsSteeredByTappingNoFasterThanFingersGo) {
  // The wheel as the bus turns it: towards the key's lock, back to the centre with none.
  float wheel = 0, wheelSum = 0;
  std::vector<double> changes;
  float lastSteer = 0;
  const int frames = 6 * 60;
  for (int frame = 0; frame < frames; ++frame) {
    engine::DrivingInput seen = DriveFrame({0, 0, 0.5f});
    if (seen.steer != lastSteer) changes.push_back(engine_.Schedule().RealTime());
    lastSteer = seen.steer;
    // At 2.5 a second the wheel needs 0.4 seconds, or 24 frames, from centre to full lock.
    wheel += std::clamp(seen.steer - wheel, -2.5f * kFrame, 2.5f * kFrame);
    // The first two seconds are left out, so the average covers the 240 frames after the wheel has
    // settled.
    if (frame >= 2 * 60) wheelSum += wheel;
  }
  ASSERT_GT(changes.size(), 4u) << "taps, not one long press";
  // A sliding window: with a limit of 5, change 5 must come at least a second after change 0,
  // change 6 after change 1, and so on.
  for (size_t i = HumanHands::kKeyChangesPerSecond; i < changes.size(); ++i)
    EXPECT_GE(changes[i] - changes[i - HumanHands::kKeyChangesPerSecond], 1.0 - 1e-6)
        << "more than " << HumanHands::kKeyChangesPerSecond << " key changes within a second";
  EXPECT_NEAR(wheelSum / (frames - 2 * 60), 0.5f, 0.15f) << "on average the wheel it asked for";
}

TEST_F(HumanHandsTest, WalksWithTheFourKeys) {
  struct Case {
    engine::Vec2 asked, keys;
  };
  // Two keys held together give a stick of length 1, so each axis reads about 0.707 and not 1.
  const float diagonal = std::sqrt(0.5f);
  const Case cases[] = {
      {{0, 1}, {0, 1}}, {{0.9f, 0.3f}, {1, 0}}, {{-0.6f, -0.6f}, {-diagonal, -diagonal}}, {{0.1f, 0.05f}, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.asked.x << ", " << c.asked.y);
    // Nothing is released between cases; a second of asking is enough for the new keys to replace
    // the old.
    for (int frame = 0; frame < 60; ++frame) {
      hands_.BeginFrame();
      hands_.Walk(c.asked);
      engine_.Frame(kFrame);
    }
    EXPECT_NEAR(engine_.GetInput().Joystick().x, c.keys.x, 1e-5f);
    EXPECT_NEAR(engine_.GetInput().Joystick().y, c.keys.y, 1e-5f);
  }
}

}  // namespace
}  // namespace runner
