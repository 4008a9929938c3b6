#pragma once
// `bus-game --replay FILE` with a window: the run watched with its controls (viewer/RunWatch),
// played by the keyboard, the mouse, a touch screen or a game controller, heard through the
// sound device as the game is (at the run's own speed or slower; fast and paused it is silent).

#include <SDL.h>

#include <array>
#include <optional>
#include <string>

#include "desktop/InputMapper.h"
#include "desktop/SdlAudio.h"
#include "desktop/Window.h"
#include "render/AudioOutput.h"
#include "render/GameView.h"
#include "runner/Options.h"
#include "viewer/RunWatch.h"

namespace desktop {

class DesktopViewer {
 public:
  DesktopViewer(const runner::Options& options, Window& window);
  /// Shaders and font; false (with the reason) when nothing can be drawn.
  bool Create(std::string& error);
  /// Shows the run until the watcher closes it; 1 when it was refused, else 0.
  int Run();
  /// One frame of the window: its events, the run played on by the time since the last, drawn.
  void Frame();
  /// Writes a PNG of the next frame; false when it cannot be written.
  bool Screenshot(const std::string& file);

  viewer::RunWatch& Watch() { return watch_; }
  const render::UiLayout& Layout() const { return view_.Layout(); }
  bool Closed() const { return quit_ || watch_.Closed(); }

 private:
  void HandleEvent(const SDL_Event& event);
  /// The touch screen's fingers: the viewer follows two, each in the slot it went down in.
  void HandleFinger(const SDL_TouchFingerEvent& touch);
  float NextRealSeconds();

  const runner::Options& options_;
  Window& window_;
  render::GameView view_;
  viewer::RunWatch watch_;
  /// The controllers and the player's bindings of their buttons, as the game reads them.
  InputMapper pads_{view_.Layout()};
  std::array<std::optional<SDL_FingerID>, viewer::RunWatch::kFingers> fingers_;
  SdlAudio device_;
  render::AudioOutput audio_{device_, SdlAudio::kAheadSeconds};
  bool quit_ = false;
  uint64_t lastCounter_ = 0;
  const std::string* pendingShot_ = nullptr;
  bool shotWritten_ = false;
};

}  // namespace desktop
