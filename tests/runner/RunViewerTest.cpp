// Watching a run: the viewer's play state and speed steps, and seeks forwards and backwards that
// land on the very frame a straight replay reaches (the same state dump), whatever camera the
// watcher holds.

#include <gtest/gtest.h>

#include <functional>

#include "RecordedRuns.h"
#include "runner/RunReplay.h"
#include "runner/RunViewer.h"

namespace runner {
namespace {

class RunViewerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { recorded_ = new Recorded(RecordLevel(0, 0)); }
  static void TearDownTestSuite() {
    delete recorded_;
    recorded_ = nullptr;
  }
  static RunRecord Run() { return Stamped(*recorded_->run); }

  /// The dump a straight replay reaches after `frames` frames.
  static std::string StraightDump(uint32_t frames) {
    RunReplay replay(Run(), ReplayOptions(), nullptr);
    while (replay.Frame() < frames && replay.Step()) {
    }
    return DumpState(replay.Session().GetEngine()).dump();
  }

  static Recorded* recorded_;
};
Recorded* RunViewerTest::recorded_ = nullptr;

TEST_F(RunViewerTest, PausePlayAndSpeedStepAsTheControlsSay) {
  struct Case {
    const char* name;
    std::function<void(RunViewer&)> act;
    bool paused;
    float speed;
    uint32_t frame;  ///< the frame shown after
  };
  // The built-in player's run is on a fixed 1/60 s clock: a fifth of a second is 12 frames.
  const Case cases[] = {
      {"starts paused at the first frame", [](RunViewer&) {}, true, 1, 0},
      {"paused, time plays nothing", [](RunViewer& v) { v.Advance(0.2f); }, true, 1, 0},
      {"playing at 1x", [](RunViewer& v) { v.TogglePause(), v.Advance(0.2f); }, false, 1, 12},
      {"playing at 2x",
       [](RunViewer& v) {
         v.Faster();
         v.TogglePause(), v.Advance(0.2f);
       },
       false, 2, 24},
      {"playing at 0.25x",
       [](RunViewer& v) {
         v.Slower(), v.Slower();
         v.TogglePause(), v.Advance(0.2f);
       },
       false, 0.25f, 3},
      {"speeds stop at 8x",
       [](RunViewer& v) {
         for (int i = 0; i < 9; ++i) v.Faster();
       },
       true, 8, 0},
      {"speeds stop at 0.25x",
       [](RunViewer& v) {
         for (int i = 0; i < 9; ++i) v.Slower();
       },
       true, 0.25f, 0},
      {"a long stall plays a quarter second only", [](RunViewer& v) { v.TogglePause(), v.Advance(10); }, false, 1, 15},
      {"paused again", [](RunViewer& v) { v.TogglePause(), v.Advance(0.2f), v.TogglePause(), v.Advance(0.2f); }, true,
       1, 12},
      {"the end pauses", [](RunViewer& v) { v.SeekTo(v.Frames() - 5), v.TogglePause(), v.Advance(0.25f); }, true, 1,
       recorded_->run->end.frames},
      {"playing at the end starts again", [](RunViewer& v) { v.SeekTo(v.Frames()), v.TogglePause(), v.Advance(0.1f); },
       false, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunViewer viewer(Run(), ReplayOptions());
    ASSERT_EQ(viewer.Refusal(), "");
    c.act(viewer);
    EXPECT_EQ(viewer.Paused(), c.paused);
    EXPECT_EQ(viewer.Speed(), c.speed);
    EXPECT_EQ(viewer.Frame(), c.frame);
  }
}

TEST_F(RunViewerTest, SeeksLandOnTheFrameAStraightReplayReaches) {
  const uint32_t frames = recorded_->run->end.frames;
  struct Case {
    const char* name;
    std::vector<uint32_t> seeks;  ///< in turn; the last is checked
    int restarts;                 ///< fresh games built for seeks backwards
  };
  const Case cases[] = {
      {"forwards", {frames / 3}, 0},
      {"forwards again", {frames / 4, frames / 2}, 0},
      {"back from the end", {frames, frames / 3}, 1},
      {"back to the start", {frames / 2, 0}, 1},
      {"to the end", {frames / 5, frames + 100}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunViewer viewer(Run(), ReplayOptions());
    for (uint32_t frame : c.seeks) viewer.SeekTo(frame);
    const uint32_t landed = std::min(c.seeks.back(), frames);
    EXPECT_EQ(viewer.Frame(), landed);
    EXPECT_EQ(viewer.Restarts(), c.restarts);
    EXPECT_EQ(DumpState(*viewer.Shown()).dump(), StraightDump(landed));
  }
}

TEST_F(RunViewerTest, AHeldCameraChangesNothingOfTheRun) {
  RunViewer viewer(Run(), ReplayOptions());
  for (int i = 0; i < 3; ++i) viewer.NextCamera();
  ASSERT_EQ(viewer.Camera(), ViewerCamera::Cockpit);
  viewer.SeekTo(viewer.Frames());
  EXPECT_EQ(DumpState(*viewer.Shown()).dump(), recorded_->finalDump);
}

TEST_F(RunViewerTest, ASeekByTimeGoesByTheRunsOwnClock) {
  RunViewer viewer(Run(), ReplayOptions());
  viewer.SeekBySeconds(10);
  EXPECT_EQ(viewer.Frame(), 600u);
  viewer.SeekBySeconds(-4);
  EXPECT_EQ(viewer.Frame(), 360u);
  viewer.SeekBySeconds(-100);
  EXPECT_EQ(viewer.Frame(), 0u);
  EXPECT_NEAR(viewer.TotalSeconds(), viewer.Frames() / 60.0, 1e-3);
}

// A run of an earlier build is watched when it plays here to its recorded end; one that ends
// otherwise is refused and never plays.
TEST_F(RunViewerTest, ARunOfAnotherVersionIsWatchedOnlyWhenItPlaysTheSame) {
  RunRecord same = Run();
  same.start.version ^= 1;
  RunViewer watched(same, ReplayOptions());
  EXPECT_EQ(watched.Refusal(), "");
  watched.SeekTo(watched.Frames());
  EXPECT_EQ(DumpState(*watched.Shown()).dump(), recorded_->finalDump);

  RunRecord otherwise = same;
  otherwise.end.coins += 5;
  RunViewer viewer(otherwise, ReplayOptions());
  EXPECT_EQ(
      viewer.Refusal().rfind(
          "this run was made by another version of the game and plays otherwise on this one (coins: recorded +", 0),
      0u)
      << viewer.Refusal();
  EXPECT_EQ(viewer.Shown(), nullptr);
  viewer.TogglePause();
  viewer.Advance(1);
  viewer.SeekTo(100);
  EXPECT_TRUE(viewer.Paused());
  EXPECT_EQ(viewer.Frame(), 0u);
}

}  // namespace
}  // namespace runner
