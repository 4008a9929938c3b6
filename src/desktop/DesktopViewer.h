#pragma once
// `bus-game --replay FILE` with a window: the run watched with its controls (viewer/RunWatch),
// played by the keyboard and the mouse or a touch screen. Silent: watching is for the eyes, and
// seeking through a run would only stutter its sounds.

#include <SDL.h>

#include <string>

#include "desktop/Window.h"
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
  float NextRealSeconds();

  const runner::Options& options_;
  Window& window_;
  render::GameView view_;
  viewer::RunWatch watch_;
  bool quit_ = false;
  uint64_t lastCounter_ = 0;
  const std::string* pendingShot_ = nullptr;
  bool shotWritten_ = false;
};

}  // namespace desktop
