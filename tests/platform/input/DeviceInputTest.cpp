// What the shells' devices add up to: keys, sticks, triggers and tilt together, each clamped to
// the range the game reads; a stick's dead zone; the pointer standing for the tilt.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/DeviceInput.h"

namespace engine::testing {
namespace {

// One set of device readings and the three things they must become: the joystick, the look axes
// and the driving input.
struct FeedCase {
  const char* name;
  DeviceFrame devices;
  Vec2 joystick;
  Vec2 axes;
  DrivingInput driving;
};

// The values fill the struct by position, so their order here must match the order of its members.
DeviceFrame Frame(float steerKeys, float pedalKeys, float brake, Vec2 left, Vec2 right, float triggers, float tilt) {
  return {steerKeys, pedalKeys, brake, left, right, triggers, tilt};
}

class FeedDevicesTest : public ::testing::TestWithParam<FeedCase> {};

TEST_P(FeedDevicesTest, SetsTheGamesInput) {
  const FeedCase& c = GetParam();
  Engine engine;
  // No pointer is down, so the on-screen controls add nothing and the result comes from the
  // devices alone.
  PointerControls pointers;
  FeedDevices(engine, c.devices, pointers);
  const Input& input = engine.GetInput();
  EXPECT_FLOAT_EQ(input.Joystick().x, c.joystick.x);
  EXPECT_FLOAT_EQ(input.Joystick().y, c.joystick.y);
  EXPECT_FLOAT_EQ(input.Axis("Horizontal"), c.axes.x);
  EXPECT_FLOAT_EQ(input.Axis("Vertical"), c.axes.y);
  EXPECT_FLOAT_EQ(input.Driving().throttle, c.driving.throttle);
  EXPECT_FLOAT_EQ(input.Driving().brake, c.driving.brake);
  EXPECT_FLOAT_EQ(input.Driving().steer, c.driving.steer);
}

// The joystick is limited by length, not per axis: keys (1, 1) plus stick (0.5, 0) give (1.5, 1),
// which divided by its length of 1.803 is (0.832, 0.555). Look axes and driving values are clamped
// one by one, so -2 becomes -1. Tilt reaches only the steering: 0.25 + 0.5 = 0.75, while the
// joystick stays at 0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeedDevicesTest,
    ::testing::Values(
        FeedCase{"Idle", {}, {0, 0}, {0, 0}, {0, 0, 0}},
        FeedCase{"KeysAlone", Frame(1, 1, 1, {}, {}, 0, 0), {0.70710677f, 0.70710677f}, {0, 0}, {1, 1, 1}},
        FeedCase{"StickAndTriggersAddToTheKeysClamped",
                 Frame(1, 1, 0, {0.5f, 0}, {}, 0.5f, 0),
                 {0.83205029f, 0.5547002f},
                 {0, 0},
                 {1, 0, 1}},
        FeedCase{"OppositeKeysAndTriggersCancel",
                 Frame(-1, 1, 0, {}, {}, -1, 0),
                 {-0.70710677f, 0.70710677f},
                 {0, 0},
                 {0, 0, -1}},
        FeedCase{"RightStickLooks", Frame(0, 0, 0, {}, {0.25f, -2}, 0, 0), {0, 0}, {0.25f, -1}, {0, 0, 0}},
        FeedCase{"TiltBeyondFullLockIsFullLock", Frame(0, 0, 0, {}, {}, 0, -3), {0, 0}, {0, 0}, {0, 0, -1}},
        FeedCase{"TiltAddsToTheStick", Frame(0, 0, 0, {0.25f, 0}, {}, 0, 0.5f), {0.25f, 0}, {0, 0}, {0, 0, 0.75f}}),
    [](const ::testing::TestParamInfo<FeedCase>& info) { return info.param.name; });

TEST(DeviceInputTest, DeadZoneIsTakenOutAndTheRestRescaled) {
  struct {
    // Readings up to 0.2 count as rest, and what remains is stretched to the full range: (0.6 -
    // 0.2) / 0.8 = 0.5. Larger readings than 1 are clamped.
    float reading, expected;
  } cases[] = {{0, 0}, {0.2f, 0}, {-0.19f, 0}, {0.6f, 0.5f}, {-0.6f, -0.5f}, {1, 1}, {-1.5f, -1}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ApplyDeadZone(c.reading), c.expected) << c.reading;
}

TEST(DeviceInputTest, PointerAcrossTheWindowStandsForTheTilt) {
  struct {
    float x;
    int width;
    // The window's width maps to -1..1, so 960 of 1280 is 0.75 x 2 - 1 = 0.5. A width of zero must
    // still give a number.
    float expected;
  } cases[] = {{0, 1280, -1}, {640, 1280, 0}, {1280, 1280, 1}, {960, 1280, 0.5f}, {5000, 1280, 1}, {0, 0, -1}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(TiltFromPointer(c.x, c.width), c.expected) << c.x << " of " << c.width;
}

}  // namespace
}  // namespace engine::testing
