#pragma once
// One visit of the browser game: the shared game session on a WebGL 2 canvas, drawn by the
// game's view as on the desktop, fed by the page's touches, mouse, keys and gamepads, heard through Web
// Audio, its progress in localStorage, the adverts' card and video drawn over it as on the desktop. Also the host a
// page script (index.html?script=...) runs in: the trace goes into <pre id="trace"> and the console.

#include <emscripten/html5.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "platform/vehicle/VehicleController.h"
#include "render/AudioOutput.h"
#include "render/GameView.h"
#include "runner/GameSession.h"
#include "runner/RunKeeping.h"
#include "runner/ScriptRunner.h"
#include "web/LocalStorage.h"
#include "web/PageTrace.h"
#include "web/WebAudio.h"
#include "web/WebInput.h"

namespace web {

class WebGame : public runner::ScriptHost {
 public:
  static constexpr const char* kCanvas = "#canvas";

  /// `scripted`: a page script will run, so the trace is written from the store's opening on.
  WebGame(const runner::Options& options, LocalStorage& storage, bool scripted);
  /// The WebGL 2 context, shaders, font and the page's event handlers; false with the reason.
  bool Create(std::string& error);

  /// Runs a page script on the fixed clock, writing its trace; the exit code a program would give.
  int RunScript(const std::string& scriptText);
  /// Hands the frame loop to the browser (one game frame per animation frame).
  void RunInteractive();

  void AdvanceFrame() override;
  float FrameSeconds() const override { return frameSeconds_; }
  /// Writes one `state` event to the page's trace.
  void DumpState();
  /// Writes one `layout` line to the page's trace: every button drawn now with its box, every
  /// text with the box its lines fill, in CSS pixels, and a text's size (for the page's checks of touch targets and
  /// reading sizes).
  void DumpLayout();
  /// Writes one `driving` line to the page's trace: the player's driving input and the
  /// controlled vehicle's position, heading and speed (for the page's touch checks), and while a
  /// ghost drives beside the player, where its bus stands and how many of its meshes the last
  /// picture gathered.
  void DumpDriving();
  /// For the page's checks while the page holds its frame loop (index.html?script=...&hold):
  /// reads the page's input and plays and draws `frames` frames on the fixed clock.
  void StepFrames(int frames);
  /// Plays and draws `frames` frames on the fixed clock, each waited for to its last pixel; the
  /// median frame in milliseconds (the frame-time figure).
  double TimeFrames(int frames);
  /// The page covers the game (the portrait overlay on a phone) or shows it again: covered, the
  /// game pauses as for a hidden tab and nothing is drawn; shown, the cover's pause is resumed.
  void SetCovered(bool covered);
  /// The next frame is drawn even if nothing moved (for a reader of the canvas: the browser does
  /// not keep a drawn picture to read once it is shown).
  void Redraw() { redraw_ = true; }

 private:
  static runner::OpenedStore OpenBrowserStore(const runner::Options& options, LocalStorage& storage);
  static void LoopStep(void* self);
  void InstallHandlers();
  void FitCanvas();
  void Draw();
  /// Writes one line of the page's checks into the trace, whether or not the trace is on.
  void WriteCheckLine(const runner::Json& line);
  /// Tells the page whether a level is being driven, which holds the screen's wake lock.
  void FollowDriving();
  bool Driving();
  engine::Vec2 CanvasPoint(long clientX, long clientY) const;

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static EM_BOOL OnOrientation(int type, const EmscriptenDeviceOrientationEvent* event, void* self);

  PageTrace trace_;  ///< before the session: it prints from the store's opening on
  runner::GameSession session_;
  /// The runs of this visit and the ghost of a level's best, kept in the page's memory in
  /// `--runs`' folder when the page was started with one.
  std::optional<runner::RunKeeping> keeping_;
  render::GameView view_;
  WebInput input_{view_.Layout(), view_.Adverts()};
  WebAudio device_;
  render::AudioOutput audio_{device_, WebAudio::kAheadSeconds};
  bool fixedClock_ = false;
  bool drawing_ = true;
  bool shownFirstFrame_ = false;
  bool covered_ = false;
  bool redraw_ = false;   ///< the next frame is drawn, at rest or not
  bool driving_ = false;  ///< as last told to the page
  engine::Handle<engine::VehicleController> driven_;
  int framesToDrivingLook_ = 0;  ///< the search for a driven vehicle runs every few frames
  float frameSeconds_ = 1.0f / 60;
  double lastMilliseconds_ = 0;
  int width_ = 0, height_ = 0;  ///< canvas pixels
};

}  // namespace web
