#pragma once
// A desktop game in an offscreen window on Mesa's software GL; tests skip with the reason when
// no OpenGL 3.3 context can be had.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "desktop/DesktopGame.h"
#include "desktop/Window.h"
#include "render/UiLayout.h"

namespace desktop::testing {

/// SDL's video and an offscreen window of the reference size.
class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    sdlUp_ = true;
    std::string error;
    window_ = Window::Open(1280, 720, false, error);
    if (!window_) GTEST_SKIP() << error;
  }
  void TearDown() override {
    window_.reset();
    if (sdlUp_) SDL_Quit();
  }

  /// A left mouse button going down or up at a point of the reference layout.
  static void PushMouseButton(const render::UiLayout& layout, Uint32 type, float referenceX, float referenceY) {
    engine::Vec2 at = layout.ToWindow({referenceX, referenceY});
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&event);
  }

  bool sdlUp_ = false;
  std::unique_ptr<Window> window_;
};

class DesktopFixture : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    runner::Options options;
    options.memoryStore = true;
    options.dataDir = BUS_GAME_SOURCE_DIR "/data";
    game_ = std::make_unique<DesktopGame>(options, *window_, nullptr);
    std::string error;
    if (!game_->Create(error)) GTEST_SKIP() << error;
  }
  void TearDown() override {
    game_.reset();
    WindowFixture::TearDown();
  }

  /// A left click at a point of the reference layout, delivered as the window would.
  void ClickAt(float referenceX, float referenceY) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      PushMouseButton(game_->Layout(), type, referenceX, referenceY);
      game_->AdvanceFrame();
    }
  }

  std::unique_ptr<DesktopGame> game_;
};

}  // namespace desktop::testing
