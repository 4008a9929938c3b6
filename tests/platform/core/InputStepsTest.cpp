// The driving inputs the engine keeps lie on its steps and in their ranges, whoever sets them:
// a recorded run relies on it to keep each change small and to give the replay the same bits.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Input.h"
#include "platform/core/Time.h"

namespace {

bool Bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(InputSteps, DrivingInputsLieOnTheStepsAndInTheirRanges) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    engine::DrivingInput set;
    engine::DrivingInput kept;
  };
  const Case cases[] = {
      {"whole keys", {1, 0, -1}, {1, 0, -1}},
      {"between steps", {0.3f, 0.5f, 7.2e-6f}, {1229.0f / 4096, 0.5f, 0}},
      {"past the ends", {-3, 2, 5}, {-1, 1, 1}},
      {"no number", {nan, inf, -inf}, {0, 1, -1}},
      {"a negative zero", {-0.0f, -0.0f, -1e-9f}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    engine::Input input;
    input.SetDriving(c.set);
    const engine::DrivingInput& kept = input.Driving();
    EXPECT_TRUE(Bits(kept.throttle, c.kept.throttle)) << c.what << ": throttle " << kept.throttle;
    EXPECT_TRUE(Bits(kept.brake, c.kept.brake)) << c.what << ": brake " << kept.brake;
    EXPECT_TRUE(Bits(kept.steer, c.kept.steer)) << c.what << ": steer " << kept.steer;
    // Set again, as a replay does, they stay as they are.
    engine::Input again;
    again.SetDriving(kept);
    EXPECT_TRUE(Bits(again.Driving().steer, kept.steer) && Bits(again.Driving().throttle, kept.throttle)) << c.what;
  }
}

TEST(InputSteps, FrameSecondsComeInStepsOfTheirOwn) {
  EXPECT_EQ(engine::OnFrameSecondsSteps(0), 0.0f);
  EXPECT_EQ(engine::OnFrameSecondsSteps(0.25), 0.25f);
  const float frame = engine::OnFrameSecondsSteps(1.0 / 60);
  EXPECT_NEAR(frame, 1.0 / 60, 1.0 / engine::kFrameSecondsSteps);
  EXPECT_EQ(frame * engine::kFrameSecondsSteps, std::round(frame * engine::kFrameSecondsSteps));
}

}  // namespace
