#include "desktop/Desktop.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "desktop/DesktopGame.h"
#include "desktop/DesktopViewer.h"
#include "desktop/Window.h"
#include "runner/HeadlessModes.h"

namespace desktop {

namespace {

/// SDL's video and controller subsystems for the length of a run.
class SdlVideo {
 public:
  // The game's own handlers end the run on SIGTERM and SIGINT with the save synced and the
  // conventional exit status; SDL's would turn them into a plain quit.
  SdlVideo()
      : ok_(SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1") &&
            SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0) {}
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  ~SdlVideo() { SDL_Quit(); }
  bool Ok() const { return ok_; }

 private:
  bool ok_;
};

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

/// SDL falls back to its offscreen driver without a word when nothing can show a window;
/// that only counts as a display when it was asked for (tests, screenshots).
bool HasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  bool asked = EnvSet("SDL_VIDEODRIVER");
  if (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) return asked;
  return asked || EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

int WatchRun(const runner::Options& options, Window& window) {
  DesktopViewer viewer(options, window);
  std::string error;
  if (!viewer.Create(error)) {
    std::cerr << "bus-game: " << error << '\n';
    return runner::kExitNoDisplay;
  }
  return viewer.Run();
}

}  // namespace

int Run(const runner::Options& options) {
  if (!EnvSet("SDL_VIDEODRIVER") && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) return runner::kExitNoDisplay;
  SdlVideo sdl;
  if (!sdl.Ok() || !HasDisplay()) {
    if (!sdl.Ok()) std::cerr << "bus-game: " << SDL_GetError() << '\n';
    return runner::kExitNoDisplay;
  }
  std::string error;
  std::unique_ptr<Window> window = Window::Open(1280, 720, options.fullscreen, error);
  if (!window) {
    std::cerr << "bus-game: " << error << '\n';
    return runner::kExitNoDisplay;
  }
  if (!options.replayFile.empty() && options.scriptFile.empty()) return WatchRun(options, *window);
  std::string script;
  if (!options.scriptFile.empty()) {
    if (std::optional<std::string> problem = runner::ReadScriptFile(options.scriptFile, script)) {
      std::cerr << "bus-game: " << *problem << '\n';
      return 2;
    }
  }
  DesktopGame game(options, *window, options.scriptFile.empty() ? nullptr : &std::cout);
  if (!game.Create(error)) {
    std::cerr << "bus-game: " << error << '\n';
    return options.scriptFile.empty() ? runner::kExitNoDisplay : 1;
  }
  return options.scriptFile.empty() ? game.RunInteractive() : game.RunScript(script);
}

}  // namespace desktop
