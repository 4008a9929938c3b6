// How much sound the shells' devices are handed each frame: enough to stay the chosen time
// ahead of what they play, at least the frame's own length, nothing while they cannot sound.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "render/AudioOutput.h"

namespace render::testing {
namespace {

// Reports whatever queue length the test sets and notes only how many samples it is given; the
// sound itself is dropped.
class FakeDevice : public AudioDevice {
 public:
  // Nullopt stands for a device that cannot sound, which differs from zero, a working device that
  // has run dry.
  std::optional<size_t> queued;
  // One entry for each Queue call, so comparing the whole list also catches a top-up split in two
  // or an empty call.
  std::vector<size_t> handed;

  std::optional<size_t> QueuedSamples() const override { return queued; }
  void Queue(const float*, size_t count) override { handed.push_back(count); }
};

struct FeedCase {
  const char* name;
  std::optional<size_t> queued;
  float frameSeconds;
  std::vector<size_t> handed;
};

constexpr float kAhead = 0.1f;  // 4,800 samples

class AudioOutputFeed : public ::testing::TestWithParam<FeedCase> {};

TEST_P(AudioOutputFeed, HandsTheDeviceWhatKeepsItAhead) {
  const FeedCase& c = GetParam();
  engine::Engine engine;
  FakeDevice device;
  device.queued = c.queued;
  AudioOutput output(device, kAhead);
  output.Update(engine, c.frameSeconds);
  EXPECT_EQ(device.handed, c.handed);
}

// At 48,000 samples a second, a device short of its lead gets the larger of the shortfall and the
// frame: with 4,000 queued, 1/600 s is 80 and the shortfall of 800 wins, while 0.2 s gives 9,600.
// A 5 s frame counts as 0.25 s, or 12,000.
INSTANTIATE_TEST_SUITE_P(Cases, AudioOutputFeed,
                         ::testing::Values(FeedCase{"CannotSound", std::nullopt, 1.0f / 60, {}},
                                           FeedCase{"EmptyIsFilledToTheLead", size_t{0}, 1.0f / 60, {4800}},
                                           FeedCase{"ShortOfTheLeadIsToppedUp", size_t{4000}, 1.0f / 600, {800}},
                                           FeedCase{"ALongFrameIsHandedWhole", size_t{4000}, 0.2f, {9600}},
                                           FeedCase{
                                               "AStallIsNotMadeUpForBeyondAQuarterSecond", size_t{4000}, 5.0f, {12000}},
                                           FeedCase{"FarEnoughAheadGetsNothing", size_t{4800}, 1.0f / 60, {}},
                                           FeedCase{"ANegativeFrameGetsOnlyTheLead", size_t{0}, -1.0f, {4800}}),
                         [](const ::testing::TestParamInfo<FeedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace render::testing
