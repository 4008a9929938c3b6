// Watching a run with keys and pointers: the controls under a point, a drag of the seek bar that
// seeks where it is let go, the keys, and a run that cannot be watched showing why.

#include <gtest/gtest.h>

#include "../runner/RecordedRuns.h"
#include "viewer/RunWatch.h"

namespace viewer {
namespace {

using render::PlaybackBar;
using render::PlaybackControl;

TEST(PlaybackBarTest, EachControlIsFoundUnderItsPlace) {
  struct Case {
    engine::Vec2 at;
    PlaybackControl control;
  };
  const Case cases[] = {
      {{60, 660}, PlaybackControl::Close},    {{160, 660}, PlaybackControl::PlayPause},
      {{260, 700}, PlaybackControl::Speed},   {{600, 630}, PlaybackControl::Seek},
      {{1160, 660}, PlaybackControl::Camera}, {{640, 300}, PlaybackControl::None},
      {{980, 660}, PlaybackControl::None},  // the clock
  };
  render::PlaybackState playing;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    EXPECT_EQ(PlaybackBar::At(c.at, playing).control, c.control);
  }
  EXPECT_EQ(PlaybackBar::SeekShare(0), 0);
  EXPECT_EQ(PlaybackBar::SeekShare(2000), 1);
  EXPECT_NEAR(PlaybackBar::SeekShare(608), 0.5f, 1e-3f);

  render::PlaybackState refused;
  refused.refusal = "broken";
  EXPECT_EQ(PlaybackBar::At({160, 660}, refused).control, PlaybackControl::None);
  EXPECT_EQ(PlaybackBar::At({640, 440}, refused).control, PlaybackControl::Close);
}

class RunWatchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    runner::Recorded recorded = runner::RecordLevel(0, 0);
    bytes_ = new std::vector<uint8_t>(runner::EncodeRun(runner::Stamped(*recorded.run)));
  }
  static void TearDownTestSuite() {
    delete bytes_;
    bytes_ = nullptr;
  }
  static std::vector<uint8_t>* bytes_;
};
std::vector<uint8_t>* RunWatchTest::bytes_ = nullptr;

TEST_F(RunWatchTest, KeysPlaySeekChangeSpeedAndCameraAndClose) {
  RunWatch watch(*bytes_, runner::ReplayOptions());
  runner::RunViewer& viewer = *watch.Viewer();
  for (const char* key : {"Right", "Right", "Left", "Up", "Up", "Down", "C", "C"}) {
    watch.Key(key, true);
    watch.Key(key, false);
  }
  EXPECT_EQ(viewer.Frame(), 300u);  // 5 s at 60 frames a second
  EXPECT_EQ(viewer.Speed(), 2);
  EXPECT_EQ(viewer.Camera(), runner::ViewerCamera::FarChase);
  watch.Key("Space", true);
  EXPECT_FALSE(viewer.Paused());
  watch.Key("Escape", true);
  EXPECT_TRUE(watch.Closed());
  EXPECT_EQ(watch.ExitCode(), 0);
}

TEST_F(RunWatchTest, TheSeekBarSeeksWhereItIsLetGoAndTheSpeedButtonGoesRound) {
  RunWatch watch(*bytes_, runner::ReplayOptions());
  runner::RunViewer& viewer = *watch.Viewer();
  watch.PointerDown({400, 664});
  watch.PointerMove({608, 664});
  EXPECT_EQ(viewer.Frame(), 0u) << "dragging only moves the knob";
  EXPECT_NEAR(watch.Controls().share, 0.5f, 0.01f);
  watch.PointerUp();
  EXPECT_NEAR(static_cast<double>(viewer.Frame()), viewer.Frames() / 2.0, viewer.Frames() / 100.0);
  std::vector<float> speeds;
  for (int i = 0; i < 6; ++i) {
    watch.PointerDown({260, 664});
    watch.PointerUp();
    speeds.push_back(viewer.Speed());
  }
  EXPECT_EQ(speeds, (std::vector<float>{2, 4, 8, 0.25f, 0.5f, 1}));
}

TEST_F(RunWatchTest, ARunThatCannotBeWatchedShowsWhyAndOnlyCloses) {
  std::vector<uint8_t> cut(bytes_->begin(), bytes_->begin() + static_cast<ptrdiff_t>(bytes_->size() / 2));
  RunWatch watch(cut, runner::ReplayOptions());
  EXPECT_FALSE(watch.Refusal().empty());
  EXPECT_EQ(watch.ExitCode(), 1);
  EXPECT_EQ(watch.Controls().refusal, watch.Refusal());
  watch.Key("Space", true);
  watch.Advance(1);
  EXPECT_FALSE(watch.Closed());
  watch.PointerDown({640, 440});
  EXPECT_TRUE(watch.Closed());
}

}  // namespace
}  // namespace viewer
