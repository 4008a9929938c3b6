// Watching a run with keys and pointers: the controls under a point, a drag of the seek bar that
// seeks where it is let go, the keys, and a run that cannot be watched showing why; the game's
// own controls left out of the picture and the bar over nothing the watcher needs.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "../runner/RecordedRuns.h"
#include "platform/input/OnScreenControl.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "platform/vehicle/VehicleController.h"
#include "render/UiRenderer.h"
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

TEST_F(RunWatchTest, AControllersButtonsWorkTheViewerByTheirRoles) {
  struct Case {
    const char* buttons;  ///< pressed in turn, space apart
    uint32_t frame;
    float speed;
    runner::ViewerCamera camera;
    bool paused, closed;
  };
  using runner::ViewerCamera;
  const Case cases[] = {
      {"a", 0, 1, ViewerCamera::AsDriven, false, false},
      {"start start", 0, 1, ViewerCamera::AsDriven, true, false},
      {"dpright dpright dpleft", 300, 1, ViewerCamera::AsDriven, true, false},
      {"dpup dpup dpdown", 0, 2, ViewerCamera::AsDriven, true, false},
      {"rightshoulder", 0, 1, ViewerCamera::Chase, true, false},
      {"b", 0, 1, ViewerCamera::AsDriven, true, true},
      {"x y leftshoulder back", 0, 1, ViewerCamera::AsDriven, true, false},  // braking, horn, radio: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    RunWatch watch(*bytes_, runner::ReplayOptions());
    std::istringstream buttons(c.buttons);
    for (std::string button; buttons >> button;) {
      watch.Button(button, true);
      watch.Button(button, false);
    }
    runner::RunViewer& viewer = *watch.Viewer();
    EXPECT_EQ(viewer.Frame(), c.frame);
    EXPECT_EQ(viewer.Speed(), c.speed);
    EXPECT_EQ(viewer.Camera(), c.camera);
    EXPECT_EQ(viewer.Paused(), c.paused);
    EXPECT_EQ(watch.Closed(), c.closed);
  }

  // The player's controls file moves a role to another button, and off the old one.
  engine::InputBindings rebound;
  ASSERT_EQ(rebound.Apply(R"({"controller": {"camera": ["y"]}})"), std::nullopt);
  RunWatch watch(*bytes_, runner::ReplayOptions());
  watch.SetBindings(rebound);
  watch.Button("rightshoulder", true);
  EXPECT_EQ(watch.Viewer()->Camera(), ViewerCamera::AsDriven);
  watch.Button("y", true);
  EXPECT_EQ(watch.Viewer()->Camera(), ViewerCamera::Chase);
}

TEST_F(RunWatchTest, TheFreeCameraTurnsByADragMovesByTwoFingersAndTheSticks) {
  RunWatch watch(*bytes_, runner::ReplayOptions());
  runner::RunViewer& viewer = *watch.Viewer();
  viewer.SeekTo(viewer.Frames() / 3);
  while (viewer.Camera() != runner::ViewerCamera::Cockpit) viewer.NextCamera();
  viewer.SeekTo(viewer.Frame() + 1);  // a frame from the driver's seat
  viewer.NextCamera();
  // Come from the driver's seat, the picture shows the bus from outside at once, not its cab.
  const auto* driving = viewer.Shown()->Tree().FindObjectOfType<engine::DrivingCamera>();
  ASSERT_NE(driving, nullptr);
  EXPECT_EQ(driving->GetObject().GetComponent<engine::Camera>()->layers, engine::layer::kOutsideViews);
  runner::FreeCamera& camera = viewer.Free();
  const engine::Vec3 pivot = camera.Pivot();

  watch.PointerDown({640, 300});
  watch.PointerMove({740, 300});
  watch.PointerUp();
  EXPECT_NEAR(camera.Pivot().x, pivot.x, 1e-4f) << "one finger turns round the point";
  EXPECT_NEAR(camera.Pivot().z, pivot.z, 1e-4f);

  const float distance = camera.Distance();
  watch.PointerDown({600, 300}, 0);
  watch.PointerDown({700, 300}, 1);
  watch.PointerMove({500, 300}, 0);  // apart: nearer, and the middle moves left
  watch.PointerUp(1);
  watch.PointerMove({400, 300}, 0);  // the finger left does nothing more
  watch.PointerUp(0);
  EXPECT_LT(camera.Distance(), distance);
  const engine::Vec3 pinched = camera.Pivot();
  EXPECT_GT(std::hypot(pinched.x - pivot.x, pinched.z - pivot.z), 0.01f) << "the two fingers moved it";

  engine::DeviceFrame pad;
  pad.leftStick = {0, 1};
  watch.Sticks(pad);
  watch.Advance(0.2f);
  EXPECT_NEAR(std::hypot(camera.Pivot().x - pinched.x, camera.Pivot().z - pinched.z),
              runner::FreeCamera::kFlySpeed * 0.2f, 1e-2f);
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

/// What a watched frame shows of the HUD: every running widget outside the game's controls (and
/// their children), with its object's name.
void CollectShown(const engine::Object& object, std::vector<std::pair<std::string, const engine::Widget*>>& shown,
                  int& controlsLeftOut) {
  if (!object.ActiveInHierarchy()) return;
  if (render::IsGameControl(object)) {
    ++controlsLeftOut;
    return;
  }
  const auto* widget = object.GetComponent<engine::Widget>();
  if (widget && widget->Running()) shown.emplace_back(object.Name(), widget);
  for (const auto& child : object.Children()) CollectShown(*child, shown, controlsLeftOut);
}

TEST_F(RunWatchTest, TheGameControlsAreLeftOutAndTheBarCoversNoReadOut) {
  // Under the bar only what speaks to the player at the wheel: the hint to walk to the bus, and
  // the line that tells a share's fate (the watcher never shares from the completed screen).
  const std::set<std::string> kForThePlayerOnly = {"WalkHint", "shareRunTxt"};
  RunWatch watch(*bytes_, runner::ReplayOptions());
  runner::RunViewer& viewer = *watch.Viewer();
  int framesWithControls = 0;
  for (uint32_t frame : {60u, viewer.Frames() / 4, viewer.Frames() / 2, viewer.Frames() * 3 / 4, viewer.Frames()}) {
    viewer.SeekTo(frame);
    std::vector<std::pair<std::string, const engine::Widget*>> shown;
    int controlsLeftOut = 0;
    for (const auto& root : viewer.Shown()->Tree().SceneRoots()) CollectShown(*root, shown, controlsLeftOut);
    framesWithControls += controlsLeftOut > 0;
    for (const auto& [name, widget] : shown) {
      SCOPED_TRACE(testing::Message() << "frame " << frame << ": " << name);
      const auto* role = widget->GetObject().GetComponent<engine::OnScreenControl>();
      EXPECT_EQ(role, nullptr);
      // What reads: a text or a picture (a panel behind them may run under the bar).
      const engine::Object& object = widget->GetObject();
      const auto* text = object.GetComponent<engine::Text>();
      const auto* image = object.GetComponent<engine::Image>();
      const bool reads = (text && text->Running() && !text->Value().empty()) || (image && image->Running());
      const bool wholeScreen = widget->width >= engine::Widget::kReferenceWidth;
      if (!reads || wholeScreen || kForThePlayerOnly.contains(name)) continue;
      EXPECT_LE(widget->y + widget->height, render::PlaybackBar::kTop) << "under the viewer's bar";
    }
  }
  EXPECT_EQ(framesWithControls, 5) << "the pedals, the steering or an end screen's buttons are in every frame";
}

/// A sound device that plays at once: it always wants its whole lead, and keeps what it got last.
class ListeningDevice : public render::AudioDevice {
 public:
  std::vector<float> last;
  int queues = 0;
  std::optional<size_t> QueuedSamples() const override { return 0; }
  void Queue(const float* samples, size_t count) override {
    last.assign(samples, samples + count);
    ++queues;
  }
};

TEST_F(RunWatchTest, TheRunIsHeardAtItsOwnSpeedOrSlowerAndNotPausedFastOrWhileSeeking) {
  RunWatch watch(*bytes_, runner::ReplayOptions());
  ListeningDevice device;
  render::AudioOutput audio(device, 0.05f);
  auto heard = [&](const char* what) {
    const int before = device.queues;
    watch.Advance(1.0f / 60);
    watch.Hear(audio, 1.0f / 60);
    SCOPED_TRACE(what);
    EXPECT_EQ(watch.Audible(), device.queues > before);
    return device.queues > before;
  };
  EXPECT_FALSE(heard("paused at the start"));
  watch.Key("Space", true);
  for (int frame = 0; frame < 120; ++frame) heard("playing");
  EXPECT_TRUE(heard("playing at 1x"));
  float loudest = 0;
  for (float sample : device.last) loudest = std::max(loudest, std::fabs(sample));
  EXPECT_GT(loudest, 0.01f) << "the level's music and the bus";
  watch.Key("Down", true);
  EXPECT_TRUE(heard("at 0.5x"));
  watch.Key("Up", true);
  watch.Key("Up", true);
  EXPECT_FALSE(heard("at 2x"));
  watch.Key("Down", true);
  watch.PointerDown({600, 664});
  EXPECT_FALSE(heard("dragging the seek bar"));
  watch.PointerUp();
  EXPECT_TRUE(heard("let go"));
  watch.Key("P", true);
  EXPECT_FALSE(heard("paused"));
}

TEST_F(RunWatchTest, AfterASeekTheSoundsPlayingThereAreTakenUpWhereTheyStand) {
  for (const char* seek : {"Right", "Left"}) {
    SCOPED_TRACE(seek);
    RunWatch watch(*bytes_, runner::ReplayOptions());
    ListeningDevice device, fresh;
    render::AudioOutput audio(device, 0.05f), freshAudio(fresh, 0.05f);
    watch.Key("Space", true);
    for (int frame = 0; frame < 600; ++frame) {
      watch.Advance(1.0f / 60);
      watch.Hear(audio, 1.0f / 60);
    }
    watch.Key(seek, true);
    watch.Hear(audio, 1.0f / 60);
    // What a mixer meeting this moment for the first time makes of it, sounds taken up midway.
    freshAudio.Rejoin();
    freshAudio.Update(*watch.Viewer()->Shown(), 1.0f / 60);
    EXPECT_EQ(device.last, fresh.last);
  }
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
