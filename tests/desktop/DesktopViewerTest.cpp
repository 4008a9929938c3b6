// `bus-game --replay FILE` in a window: the keys and the mouse work the viewer as drawn, and a
// run that cannot be watched shows its reason and ends the program with 1 once closed.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../runner/RecordedRuns.h"
#include "desktop/DesktopFixture.h"
#include "desktop/DesktopViewer.h"

namespace desktop::testing {
namespace {

namespace fs = std::filesystem;

// Writes a recording to a temporary file, opens a DesktopViewer on it in the fixture's window, and
// drives it with synthetic SDL events. Input is only queued by the helpers; it takes effect when
// Frame() or Run() next runs. Open() must therefore come first, then input, then a frame, then the
// checks.
class DesktopViewerTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // A skip in the base SetUp returns only from that function, so it is checked again here; file_
    // then stays empty and TearDown removes nothing.
    if (IsSkipped()) return;
    file_ = fs::temp_directory_path() / ("bus-game-viewer-" + std::to_string(getpid()) + ".run");
    options_ = runner::ReplayOptions();
    options_.replayFile = file_.string();
  }
  void TearDown() override {
    // The viewer was built on *window_, so it goes before the base fixture is torn down.
    viewer_.reset();
    WindowFixture::TearDown();
    if (!file_.empty()) fs::remove(file_);
  }

  void Open(const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the viewer is created.
    std::ofstream(file_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    viewer_ = std::make_unique<DesktopViewer>(options_, *window_);
    std::string error;
    if (!viewer_->Create(error)) GTEST_SKIP() << error;
  }

  static void Key(SDL_Scancode code) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event{};
      event.type = type;
      event.key.keysym.scancode = code;
      SDL_PushEvent(&event);
    }
  }

  void ClickAt(float referenceX, float referenceY) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
      PushMouseButton(viewer_->Layout(), type, referenceX, referenceY);
  }

  fs::path file_;
  runner::Options options_;
  std::unique_ptr<DesktopViewer> viewer_;
};

TEST_F(DesktopViewerTest, KeysAndClicksWorkTheViewerAndEscapeClosesIt) {
  runner::Recorded recorded = runner::RecordLevel(0, 0);
  Open(runner::EncodeRun(runner::Stamped(*recorded.run)));
  viewer_->Frame();
  runner::RunViewer& viewer = *viewer_->Watch().Viewer();
  Key(SDL_SCANCODE_RIGHT);
  Key(SDL_SCANCODE_UP);
  Key(SDL_SCANCODE_C);
  viewer_->Frame();
  // One Frame() call handled all three queued key presses.
  EXPECT_EQ(viewer.Frame(), 300u);
  EXPECT_EQ(viewer.Speed(), 2);
  EXPECT_EQ(viewer.Camera(), runner::ViewerCamera::Chase);
  ClickAt(164, 664);  // play
  viewer_->Frame();
  EXPECT_FALSE(viewer.Paused());
  // Queued before Run(), so its loop finds the key and ends with 0.
  Key(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(viewer_->Run(), 0);
}

TEST_F(DesktopViewerTest, ARunThatCannotBeWatchedShowsWhyAndExitsWithOne) {
  Open({'n', 'o', 't', ' ', 'a', ' ', 'r', 'u', 'n'});
  // Unreadable bytes do not make Create() fail; the reason is kept by Watch().
  EXPECT_FALSE(viewer_->Watch().Refusal().empty());
  viewer_->Frame();
  EXPECT_FALSE(viewer_->Closed()) << "the reason stays up until the watcher closes it";
  ClickAt(640, 440);  // Close, under the reason
  EXPECT_EQ(viewer_->Run(), 1);
}

}  // namespace
}  // namespace desktop::testing
