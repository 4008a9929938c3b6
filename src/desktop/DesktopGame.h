#pragma once
// One run of the desktop game: the shared game session inside a window, drawn every frame by
// the game's view, fed by the devices, heard through the sound device; also the host a script
// runs in.

#include <SDL.h>

#include <iosfwd>
#include <optional>
#include <string>

#include "desktop/InputMapper.h"
#include "desktop/SdlAudio.h"
#include "desktop/Window.h"
#include "platform/os/FolderSharing.h"
#include "platform/os/UrlOpener.h"
#include "render/AudioOutput.h"
#include "render/GameView.h"
#include "runner/GameSession.h"
#include "runner/RunKeeping.h"
#include "runner/ScriptRunner.h"

namespace desktop {

class DesktopGame : public runner::ScriptHost {
 public:
  /// The desktop's graphics setting: percent of the window's resolution the 3D world is drawn at
  /// (the HUD always at full size). F6 switches between 100 and kReducedWorldScale; until it is
  /// stored, a software renderer draws the world at kReducedWorldScale and a graphics card at 100.
  static constexpr std::string_view kWorldScaleKey = "DesktopWorldScalePercent";
  static constexpr int kReducedWorldScale = 75;

  DesktopGame(const runner::Options& options, Window& window, std::ostream* traceOut);
  /// Shaders, font and sound; false (with the reason) when the renderer cannot start.
  bool Create(std::string& error);

  /// Plays from the first scene until the player quits; the process exit code.
  int RunInteractive();
  /// Runs a scenario script on a fixed clock, drawing each frame; the process exit code.
  int RunScript(const std::string& scriptText);

  void AdvanceFrame() override;
  float FrameSeconds() const override { return frameSeconds_; }
  bool Screenshot(const std::string& file) override;

  runner::GameSession& Session() { return session_; }
  const render::UiLayout& Layout() const { return view_.Layout(); }
  InputMapper& Devices() { return input_; }
  render::AudioOutput& Audio() { return audio_; }
  const render::AdOverlay& Adverts() const { return view_.Adverts(); }
  const render::WorldRenderer& World() const { return view_.World(); }
  /// Told as each pass of a drawn frame ends (a benchmark's timer; nullptr: nobody).
  void SetPassTimer(render::PassTimer* timer) { view_.SetPassTimer(timer); }
  /// Writes the screenshot asked for with --screenshot, when there is one.
  bool WriteExitScreenshot();
  /// A script run draws one frame in `frames` (and every screenshot): long played-through
  /// scenarios in tests need the game's frames, not every picture of them.
  void SetScriptDrawInterval(int frames) { drawInterval_ = frames > 1 ? frames : 1; }

 private:
  void PumpEvents();
  /// Hands an event to the advert while one covers the game; true when it took the event.
  bool AdvertTakes(const SDL_Event& event);
  /// The engine's render hook: follows the adverts every frame, draws the frames that are shown.
  void EndOfFrame();
  bool Drawing() const;
  void Draw();
  float NextRealSeconds();
  /// The world-scale setting, read again now and then so a script's store command takes effect.
  int WorldScalePercent();
  int DefaultWorldScalePercent() const;
  void ToggleWorldScale();

  runner::GameSession session_;
  /// Every run recorded and kept beside the profile (none with progress in memory only).
  std::optional<runner::RunKeeping> keeping_;
  std::optional<engine::FolderSharing> sharing_;
  Window& window_;
  engine::UrlOpener urlOpener_;
  render::GameView view_;
  int worldScalePercent_ = 100;
  bool softwareRenderer_ = false;  ///< the context draws on the processor
  InputMapper input_{view_.Layout()};
  SdlAudio device_;
  render::AudioOutput audio_{device_, SdlAudio::kAheadSeconds};
  WindowRequests requests_;
  bool fixedClock_ = false;
  int drawInterval_ = 1;
  long frameCount_ = 0;
  bool drewFrame_ = false;
  float frameSeconds_ = 1.0f / 60;
  uint64_t lastCounter_ = 0;
  const std::string* pendingShot_ = nullptr;
  bool shotWritten_ = false;
};

}  // namespace desktop
