#pragma once
// One visit of the browser game: the shared game session on a WebGL 2 canvas, drawn by the
// game's view as on the desktop, fed by the page's touches, mouse, keys and gamepads, heard through Web
// Audio, its progress in localStorage, the adverts' card and video drawn over it as on the desktop. Also the host a
// page script (index.html?script=...) runs in: the trace goes into <pre id="trace"> and the console.

#include <emscripten/html5.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/vehicle/VehicleController.h"
#include "render/AudioOutput.h"
#include "render/GameView.h"
#include "render/Gl.h"
#include "runner/GameSession.h"
#include "runner/RunKeeping.h"
#include "runner/ScriptRunner.h"
#include "viewer/RunWatch.h"
#include "web/LocalStorage.h"
#include "web/PageTrace.h"
#include "web/WebAudio.h"
#include "web/WebInput.h"
#include "web/WebSharing.h"

namespace web {

class WebGame : public runner::ScriptHost {
 public:
  static constexpr const char* kCanvas = "#canvas";

  /// `scripted`: a page script will run, so the trace is written from the store's opening on.
  WebGame(const runner::Options& options, LocalStorage& storage, bool scripted);
  /// The WebGL 2 context, shaders, font and the page's event handlers at once (before a page
  /// script); false with the reason.
  bool Create(std::string& error);
  /// The game for a player: the WebGL 2 context now (false with the reason), then the shaders,
  /// the view and the first scene in short tasks of their own, so the page stays answering and
  /// its loading screen shows the progress; then the frame loop, as RunInteractive.
  bool Start(std::string& error);
  /// Tells the player on the page why the game cannot run.
  static void ShowError(const std::string& error);

  /// Runs a page script on the fixed clock, writing its trace; the exit code a program would give.
  int RunScript(const std::string& scriptText);
  /// Hands the frame loop to the browser (one game frame per animation frame).
  void RunInteractive();
  /// The page shows this run (an `index.html#run=` link) instead of the game; closing it leaves
  /// for the menu. Before RunInteractive.
  void Watch(std::unique_ptr<viewer::RunWatch> watch) {
    watch_ = std::move(watch);
    watch_->SetCloseLabel("Menu");
    watch_->SetBindings(input_.Bindings());
  }
  /// Writes one `watch` line to the page's trace: the frame shown of how many, paused or not, the
  /// speed, the camera and where the free camera stands, the refusal, and how the run stands there
  /// (outcome, play time, coins).
  void DumpWatch();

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
  /// How the page shares a run: its answer arrives through here.
  WebSharing& Sharing() { return sharing_; }
  /// The next frame is drawn even if nothing moved (for a reader of the canvas: the browser does
  /// not keep a drawn picture to read once it is shown).
  void Redraw() { redraw_ = true; }

 private:
  static runner::OpenedStore OpenBrowserStore(const runner::Options& options, LocalStorage& storage);
  static void LoopStep(void* self);
  bool CreateContext(std::string& error);
  /// The view's reports, the canvas's size, the drawing and the page's handlers, once the view is made.
  void FinishView();
  enum class Starting { Shaders, Compiling, Linking, View, Scene, Done };
  void StartStep();
  /// How far the start is, 0 to 1.
  float StartShare() const;
  bool BootScene();
  /// Whether the driver has passed this fence (the browser updates it between tasks).
  static bool Passed(GLsync fence);
  void FailStart(const std::string& error);
  void InstallHandlers();
  void FitCanvas();
  void Draw();
  /// A frame of the run being watched: played on by the page's time and drawn.
  void AdvanceWatch(float seconds);
  enum class PointerPhase { None, Down, Move, Up };
  void WatchPointer(PointerPhase phase, engine::Vec2 canvasPoint, int finger = 0);
  /// The viewer's finger slot of a touch, taking a free one when it lands; -1 when none.
  int WatchFingerOf(long touchId, bool landing);
  /// Writes one line of the page's checks into the trace, whether or not the trace is on.
  void WriteCheckLine(const runner::Json& line);
  /// Tells the page whether a level is being driven, which holds the screen's wake lock.
  void FollowDriving();
  bool Driving();
  engine::Vec2 CanvasPoint(long clientX, long clientY) const;

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static EM_BOOL OnOrientation(int type, const EmscriptenDeviceOrientationEvent* event, void* self);

  PageTrace trace_;                          ///< before the session: it prints from the store's opening on
  std::unique_ptr<viewer::RunWatch> watch_;  ///< the run of a link, watched instead of the game
  /// The touches the viewer follows, by its finger slots (-1: free).
  std::array<long, viewer::RunWatch::kFingers> watchFingers_{-1, -1};
  runner::GameSession session_;
  /// Every run recorded, the best and last of each level kept in the page's storage (none with
  /// progress in memory only).
  std::optional<runner::RunKeeping> keeping_;
  WebSharing sharing_;
  render::GameView view_;
  WebInput input_{view_.Layout(), view_.Adverts()};
  WebAudio device_;
  render::AudioOutput audio_{device_, WebAudio::kAheadSeconds};
  Starting starting_ = Starting::Done;  ///< where Start is; Done for a game made by Create
  GLsync shadersDone_ = nullptr;        ///< passed once the shaders are compiled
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
