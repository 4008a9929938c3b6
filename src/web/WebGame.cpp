#include "web/WebGame.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/ads/AdsService.h"
#include "platform/store/BrowserStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "platform/vehicle/VehicleController.h"
#include "runner/Script.h"
#include "runner/StateDump.h"
#include "runner/StorageShelf.h"

namespace web {

namespace {

// clang-format off
/// The page's clock when the first picture was drawn, for the load-time figure.
EM_JS(void, JsFirstFrame, (), {
  window.busGameFirstFrameMs = performance.now();
  if (Module.busGameShown) Module.busGameShown();
});

EM_JS(void, JsSetDriving, (bool driving), {
  if (Module.busGameAwake) Module.busGameAwake(driving);
});

EM_JS(void, JsLeaveRun, (), {
  if (Module.busGameLeaveRun) Module.busGameLeaveRun();
});

/// How far the game's start is, 0 to 1, for the page's loading screen.
EM_JS(void, JsStartProgress, (float share), {
  if (Module.busGameStarting) Module.busGameStarting(share);
});

EM_JS(void, JsShowError, (const char* text), {
  const message = UTF8ToString(text);
  console.error("bus-game: " + message);
  const box = document.getElementById("failure");
  if (box) { box.textContent = message; box.hidden = false; }
  if (Module.busGameFailed) Module.busGameFailed();
});

EM_JS(void, JsScriptFinished, (int code), {
  window.busGameScriptExit = code;
  document.body.setAttribute("data-script-exit", String(code));
});
// clang-format on

}  // namespace

void WebGame::ShowError(const std::string& error) { JsShowError(error.c_str()); }

namespace {

/// As the desktop on a graphics card: the world at full size, no flush after each draw (which
/// made SwiftShader, the browser tests' renderer, slower).
constexpr render::ViewSetup kViewSetup{};

}  // namespace

runner::OpenedStore WebGame::OpenBrowserStore(const runner::Options& options, LocalStorage& storage) {
  if (options.memoryStore) return runner::OpenStore(options);
  engine::BrowserStore::OpenResult opened = engine::BrowserStore::Open(storage);
  return {std::move(opened.store), std::move(opened.messages)};
}

namespace {

PageTrace& Switched(PageTrace& trace, bool on) {
  trace.SetOn(on);
  return trace;
}

}  // namespace

WebGame::WebGame(const runner::Options& options, LocalStorage& storage, bool scripted)
    : session_(options, &Switched(trace_, scripted), OpenBrowserStore(options, storage)) {
  frameSeconds_ = 1.0f / static_cast<float>(options.fps > 0 ? options.fps : 60);
  if (!options.memoryStore && storage.Available())
    keeping_.emplace(session_, std::make_unique<runner::StorageShelf>(storage));
  session_.GetEngine().SetSharing(&sharing_);
  // The desktop reads the player's controls.json; the browser keeps the same text in the page.
  if (std::optional<std::string> controls = storage.Get(std::string(WebInput::kControlsKey)))
    input_.LoadControls(*controls);
}

bool WebGame::Create(std::string& error) {
  if (!CreateContext(error) || !view_.Create(kViewSetup, error)) return false;
  FinishView();
  return true;
}

bool WebGame::CreateContext(std::string& error) {
  if (!session_.SetupError().empty()) {
    error = session_.SetupError();
    return false;
  }
  // The page made this canvas's context already, with these same attributes (page.js), to tell a
  // browser without WebGL 2 before the download; asking again returns that one.
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.depth = true;
  // Nothing draws with a stencil on the screen (the world's own targets carry theirs).
  attributes.stencil = false;
  attributes.antialias = false;  // as the desktop: no multisampling
  // The browser may hand the picture over instead of copying it every frame; the page's checks
  // read the canvas in the task that drew it.
  attributes.preserveDrawingBuffer = false;
  // The renderer keeps to WebGL 2 itself; turning on every extension the browser offers, which
  // is emscripten's default, took a tenth of a second on a software renderer.
  attributes.enableExtensionsByDefault = false;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "this browser offers no WebGL 2";
    return false;
  }
  return true;
}

void WebGame::FinishView() {
  for (const std::string& warning : view_.Warnings()) emscripten_log(EM_LOG_WARN, "%s", warning.c_str());
  FitCanvas();
  session_.GetEngine().SetRenderHook([this] {
    // The advert's card counts down on the game's clock, drawn or not.
    view_.FollowAdverts(session_.GetEngine());
    if (drawing_ && !covered_) Draw();
  });
  InstallHandlers();
}

bool WebGame::Start(std::string& error) {
  if (!CreateContext(error)) return false;
  starting_ = Starting::Shaders;
  emscripten_set_main_loop_arg(LoopStep, this, 0, false);
  // Each step its own task, the page answering between them; a millisecond apart while the
  // driver compiles.
  emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1);
  return true;
}

void WebGame::StartStep() {
  std::string error;
  switch (starting_) {
    case Starting::Shaders:
      view_.StartShaders();
      // The fence passes once the driver has done what was asked before it: then asking how the
      // shaders went no longer waits for their compiler.
      shadersDone_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
      glFlush();
      starting_ = Starting::Compiling;
      break;
    case Starting::Compiling:
      if (!Passed(shadersDone_)) return;
      glDeleteSync(std::exchange(shadersDone_, nullptr));
      starting_ = Starting::Linking;
      break;
    case Starting::Linking: {
      // The driver may still link each one as it is first asked about: as many as fit in a short task.
      constexpr double kTaskMilliseconds = 8;
      const double begun = emscripten_get_now();
      do {
        if (!view_.FinishShaders(1, error)) return FailStart(error);
      } while (!view_.ShadersFinished() && emscripten_get_now() - begun < kTaskMilliseconds);
      if (view_.ShadersFinished()) starting_ = Starting::View;
      break;
    }
    case Starting::View:
      if (!view_.Create(kViewSetup, error)) return FailStart(error);
      FinishView();
      starting_ = Starting::Scene;
      break;
    case Starting::Scene:
      if (!watch_ && session_.GetEngine().Tree().ActiveSceneName().empty() && !BootScene()) return FailStart("");
      starting_ = Starting::Done;
      // From now on one game frame per animation frame.
      lastMilliseconds_ = emscripten_get_now();
      emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
      break;
    case Starting::Done:
      break;
  }
  JsStartProgress(StartShare());
}

float WebGame::StartShare() const {
  // The share of the start done as each step begins: most of the wait is the driver's compiler.
  constexpr std::array<float, static_cast<size_t>(Starting::Done) + 1> kShareAtStep{0, 0.1f, 0.6f, 0.8f, 0.85f, 1};
  return kShareAtStep[static_cast<size_t>(starting_)];
}

bool WebGame::Passed(GLsync fence) {
  if (!fence) return true;
  GLint status = GL_SIGNALED;
  glGetSynciv(fence, GL_SYNC_STATUS, 1, nullptr, &status);
  return status == GL_SIGNALED;
}

bool WebGame::BootScene() {
  // The menu's first frame is drawn by the next animation frame, not in this task.
  bool wasDrawing = std::exchange(drawing_, false);
  bool booted = session_.BootFirstScene(frameSeconds_);
  drawing_ = wasDrawing;
  return booted;
}

void WebGame::FailStart(const std::string& error) {
  emscripten_cancel_main_loop();
  starting_ = Starting::Done;
  if (!error.empty()) ShowError(error);
}

void WebGame::InstallHandlers() {
  emscripten_set_mousedown_callback(kCanvas, this, true, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, this, true, OnMouse);
  emscripten_set_touchstart_callback(kCanvas, this, true, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, true, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, true, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, true, OnTouch);
  emscripten_set_wheel_callback(kCanvas, this, true, OnWheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
  emscripten_set_visibilitychange_callback(this, true, OnVisibility);
  emscripten_set_deviceorientation_callback(this, true, OnOrientation);
}

engine::Vec2 WebGame::CanvasPoint(long clientX, long clientY) const {
  double cssWidth = 1, cssHeight = 1;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  return {static_cast<float>(static_cast<double>(clientX) * width_ / std::max(cssWidth, 1.0)),
          static_cast<float>(static_cast<double>(clientY) * height_ / std::max(cssHeight, 1.0))};
}

EM_BOOL WebGame::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& game = *static_cast<WebGame*>(self);
  engine::Engine& engine = game.session_.GetEngine();
  engine::Vec2 at = game.CanvasPoint(event->targetX, event->targetY);
  if (game.watch_) {
    game.WatchPointer(type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0 ? PointerPhase::Down
                      : type == EMSCRIPTEN_EVENT_MOUSEMOVE                     ? PointerPhase::Move
                      : type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0 ? PointerPhase::Up
                                                                               : PointerPhase::None,
                      at);
    return type != EMSCRIPTEN_EVENT_MOUSEUP;
  }
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) game.input_.PointerDown(engine, WebInput::kMouse, at);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) game.input_.PointerMove(engine, WebInput::kMouse, at);
  if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0) game.input_.PointerUp(engine, WebInput::kMouse, at);
  return type != EMSCRIPTEN_EVENT_MOUSEUP;
}

void WebGame::WatchPointer(PointerPhase phase, engine::Vec2 canvasPoint, int finger) {
  const engine::Vec2 at = view_.Layout().ToReference(canvasPoint);
  if (phase == PointerPhase::Down) watch_->PointerDown(at, finger);
  if (phase == PointerPhase::Move) watch_->PointerMove(at, finger);
  if (phase == PointerPhase::Up) watch_->PointerUp(finger);
}

int WebGame::WatchFingerOf(long touchId, bool landing) {
  auto slot = std::find(watchFingers_.begin(), watchFingers_.end(), touchId);
  if (slot == watchFingers_.end() && landing) slot = std::find(watchFingers_.begin(), watchFingers_.end(), -1);
  if (slot == watchFingers_.end()) return -1;
  *slot = touchId;
  return static_cast<int>(slot - watchFingers_.begin());
}

EM_BOOL WebGame::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& game = *static_cast<WebGame*>(self);
  engine::Engine& engine = game.session_.GetEngine();
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    engine::Vec2 at = game.CanvasPoint(touch.targetX, touch.targetY);
    if (game.watch_) {
      // The viewer follows two fingers: one works the bar or turns the camera, two move it.
      const int finger = game.WatchFingerOf(touch.identifier, type == EMSCRIPTEN_EVENT_TOUCHSTART);
      if (finger < 0) continue;
      const bool lifted = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
      game.WatchPointer(type == EMSCRIPTEN_EVENT_TOUCHSTART ? PointerPhase::Down
                        : lifted                            ? PointerPhase::Up
                                                            : PointerPhase::Move,
                        at, finger);
      if (lifted) game.watchFingers_[static_cast<size_t>(finger)] = -1;
      continue;
    }
    bool landing = type == EMSCRIPTEN_EVENT_TOUCHSTART;
    int slot = game.input_.FingerOf(touch.identifier, landing);
    if (landing) game.input_.PointerDown(engine, slot, at);
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) game.input_.PointerMove(engine, slot, at);
    if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
      game.input_.PointerMove(engine, slot, at);
      game.input_.PointerUp(engine, slot, at);
      game.input_.ReleaseTouch(touch.identifier);
    }
  }
  // Touches never turn into scrolling, zooming or synthesised mouse clicks.
  return EM_TRUE;
}

EM_BOOL WebGame::OnWheel(int, const EmscriptenWheelEvent* event, void* self) {
  auto& game = *static_cast<WebGame*>(self);
  if (!game.watch_) return EM_FALSE;
  // A notch scrolls about a hundred pixels, or three lines; turned away from the watcher it is negative.
  const double perNotch = event->deltaMode == DOM_DELTA_PIXEL ? 100 : 3;
  game.watch_->Wheel(static_cast<float>(-event->deltaY / perNotch));
  return EM_TRUE;
}

EM_BOOL WebGame::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  auto& game = *static_cast<WebGame*>(self);
  if (game.watch_ && !event->repeat) game.watch_->Key(WebInput::KeyName(event->code), type == EMSCRIPTEN_EVENT_KEYDOWN);
  if (!game.watch_) game.input_.Key(event->code, type == EMSCRIPTEN_EVENT_KEYDOWN, game.session_.GetEngine());
  // Keys the game uses do not scroll the page; the rest (reload, the browser's own) pass.
  std::string_view code = event->code;
  return code.starts_with("Arrow") || code == "Space";
}

EM_BOOL WebGame::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  // A hidden tab pauses the drive, as a phone does when the player switches away.
  auto& game = *static_cast<WebGame*>(self);
  if (event->hidden) game.input_.PauseForHiddenPage(game.session_.GetEngine());
  return EM_FALSE;
}

EM_BOOL WebGame::OnOrientation(int, const EmscriptenDeviceOrientationEvent* event, void* self) {
  // Held in landscape, the roll across the screen is the sensor's beta.
  static_cast<WebGame*>(self)->input_.Tilt(static_cast<float>(event->beta));
  return EM_FALSE;
}

void WebGame::DumpState() {
  bool wasOn = trace_.On();
  trace_.SetOn(true);
  session_.Trace().Emit("state", runner::DumpState(session_.GetEngine()));
  trace_.flush();
  trace_.SetOn(wasOn);
}

void WebGame::DumpDriving() {
  engine::Engine& engine = session_.GetEngine();
  const engine::DrivingInput& input = engine.GetInput().Driving();
  runner::Json line = {{"event", "driving"}, {"throttle", input.throttle}, {"steer", input.steer}};
  engine.Tree().VisitRunning([&](engine::Object& object) {
    const auto* vehicle = object.GetComponent<engine::VehicleController>();
    if (!vehicle || !vehicle->Running() || !vehicle->canControl) return true;
    engine::Vec3 at = object.GetTransform().Position();
    line["position"] = {at.x, at.y, at.z};
    line["heading"] = object.GetTransform().EulerAngles().y;
    line["speed"] = vehicle->ForwardSpeed();
    return false;
  });
  for (const render::GhostDraws::Mark& ghost : view_.World().Ghosts().Marks())
    line["ghost"] = {{"position", {ghost.position.x, ghost.position.y, ghost.position.z}}, {"meshes", ghost.count}};
  WriteCheckLine(line);
}

void WebGame::DumpLayout() {
  engine::Engine& engine = session_.GetEngine();
  render::UiLayout& layout = view_.Layout();
  layout.SetWindowSize(width_, height_);
  const double pixelsPerCss = std::max(emscripten_get_device_pixel_ratio(), 0.01);
  /// A box of the reference layout in the page's CSS pixels.
  auto cssBox = [&](std::string_view name, float x, float y, float width, float height) {
    engine::Vec2 corner = layout.ToWindow({x, y});
    const double scale = layout.Scale() / pixelsPerCss;
    return runner::Json{{"name", name},
                        {"x", corner.x / pixelsPerCss},
                        {"y", corner.y / pixelsPerCss},
                        {"width", width * scale},
                        {"height", height * scale}};
  };
  runner::Json widgets = runner::Json::array();
  engine.Tree().VisitRunning([&](engine::Object& object) {
    const auto* widget = object.GetComponent<engine::Widget>();
    if (!widget || !widget->Running()) return true;
    const auto* button = object.GetComponent<engine::Button>();
    if (button && button->Running()) {
      runner::Json entry = cssBox(object.Name(), widget->x, widget->y, widget->width, widget->height);
      entry["kind"] = "button";
      entry["clear"] = widget->color.a == 0;
      widgets.push_back(std::move(entry));
    }
    const auto* text = object.GetComponent<engine::Text>();
    if (text && text->Running() && !text->Value().empty()) {
      // The lines as drawn: centred in the box, wrapped at its width.
      const float measured = view_.Font().Measure(text->Value()) * text->fontSize / render::FontAtlas::kBakedPixels;
      const float lines = std::max(1.0f, std::ceil(measured / std::max(widget->width, 1.0f)));
      const float width = std::min(measured, widget->width);
      const float height = std::min(lines * text->fontSize * 1.2f, widget->height);
      runner::Json entry = cssBox(object.Name(), widget->x + (widget->width - width) / 2,
                                  widget->y + (widget->height - height) / 2, width, height);
      entry["kind"] = "text";
      entry["text"] = text->Value();
      entry["size"] = text->fontSize * layout.Scale() / pixelsPerCss;
      widgets.push_back(std::move(entry));
    }
    return true;
  });
  WriteCheckLine({{"event", "layout"}, {"widgets", std::move(widgets)}});
}

void WebGame::WriteCheckLine(const runner::Json& line) {
  bool wasOn = trace_.On();
  trace_.SetOn(true);
  trace_ << line.dump() << '\n';
  trace_.flush();
  trace_.SetOn(wasOn);
}

double WebGame::TimeFrames(int frames) {
  bool wasFixed = std::exchange(fixedClock_, true);
  std::vector<double> times;
  times.reserve(static_cast<size_t>(std::max(frames, 1)));
  for (int i = 0; i < frames; ++i) {
    double start = emscripten_get_now();
    AdvanceFrame();
    // Reading a pixel back waits for the GPU (here: SwiftShader) to finish the frame.
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    times.push_back(emscripten_get_now() - start);
  }
  fixedClock_ = wasFixed;
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void WebGame::StepFrames(int frames) {
  engine::Engine& engine = session_.GetEngine();
  bool wasFixed = std::exchange(fixedClock_, true);
  for (int i = 0; i < frames; ++i) {
    // The page's checks read the canvas after these frames: each is drawn whole.
    redraw_ = true;
    FitCanvas();
    input_.Update(engine);
    AdvanceFrame();
  }
  fixedClock_ = wasFixed;
}

int WebGame::RunScript(const std::string& scriptText) {
  fixedClock_ = true;
  drawing_ = false;  // the page shows the state the script leaves; its frames need no pictures
  trace_.SetOn(true);
  engine::Engine& engine = session_.GetEngine();
  runner::ScriptRunner runner(engine, session_.Trace(), *this);
  bool ok = runner.Run(runner::ParseScript(scriptText));
  trace_.flush();
  trace_.SetOn(false);
  drawing_ = true;
  fixedClock_ = false;
  int code = ok && session_.Trace().ErrorCount() == 0 ? 0 : 1;
  JsScriptFinished(code);
  return code;
}

void WebGame::RunInteractive() {
  engine::Engine& engine = session_.GetEngine();
  if (!watch_ && engine.Tree().ActiveSceneName().empty() && !session_.BootFirstScene(frameSeconds_)) return;
  lastMilliseconds_ = emscripten_get_now();
  emscripten_set_main_loop_arg(LoopStep, this, 0, false);
}

void WebGame::LoopStep(void* self) {
  auto& game = *static_cast<WebGame*>(self);
  if (game.starting_ != Starting::Done) return game.StartStep();
  game.AdvanceFrame();
}

void WebGame::AdvanceFrame() {
  engine::Engine& engine = session_.GetEngine();
  float seconds = frameSeconds_;
  if (!fixedClock_) {
    double now = emscripten_get_now();
    seconds = engine::OnFrameSecondsSteps(std::clamp((now - lastMilliseconds_) / 1000.0, 0.0, 0.25));
    lastMilliseconds_ = now;
    FitCanvas();
    if (!watch_) input_.Update(engine);
  }
  if (watch_) return AdvanceWatch(seconds);
  engine.Frame(seconds);
  if (!fixedClock_) audio_.Update(engine, seconds);
  FollowDriving();
}

void WebGame::AdvanceWatch(float seconds) {
  if (!fixedClock_) {
    // Behind the portrait cover a pad's presses go by unanswered, as a finger's would.
    input_.PollPads([this](std::string_view name, bool down) {
      if (!covered_) watch_->Button(name, down);
    });
    watch_->Sticks(input_.Sticks());
  }
  // Behind the portrait cover the run waits, as a level does.
  if (!covered_) watch_->Advance(seconds);
  if (!covered_ && !fixedClock_) watch_->Hear(audio_, seconds);
  if (watch_->Closed()) {
    emscripten_cancel_main_loop();
    JsLeaveRun();
    return;
  }
  // The screen stays awake while a run plays, as while a level is driven.
  const runner::RunViewer* viewer = watch_->Viewer();
  if (const bool playing = viewer && !viewer->Paused() && !covered_; playing != driving_) {
    driving_ = playing;
    JsSetDriving(playing);
  }
  if (covered_) return;
  watch_->Draw(view_, width_, height_);
  if (!std::exchange(shownFirstFrame_, true)) JsFirstFrame();
}

void WebGame::DumpWatch() {
  runner::Json line{{"event", "watch"}};
  if (watch_) {
    const render::PlaybackState& controls = watch_->Controls();
    line["refusal"] = std::string(controls.refusal);
    if (runner::RunViewer* viewer = watch_->Viewer(); viewer && controls.refusal.empty()) {
      const runner::RunEnd reached = viewer->Reached();
      line["frame"] = viewer->Frame();
      line["frames"] = viewer->Frames();
      line["paused"] = viewer->Paused();
      line["speed"] = viewer->Speed();
      line["camera"] = std::string(controls.camera);
      const runner::FreeCamera& free = viewer->Free();
      line["free"] = {{"pivot", {free.Pivot().x, free.Pivot().y, free.Pivot().z}},
                      {"eye", {free.Position().x, free.Position().y, free.Position().z}},
                      {"following", free.Following()}};
      line["outcome"] = std::string(runner::RunOutcomeName(reached.outcome));
      line["play_seconds"] = reached.playSeconds;
      line["coins"] = reached.coins;
    }
  }
  WriteCheckLine(line);
}

void WebGame::SetCovered(bool covered) {
  if (covered == covered_) return;
  covered_ = covered;
  input_.CoverPage(session_.GetEngine(), covered);
  FollowDriving();
}

bool WebGame::Driving() {
  // Paused, covered and on the end screens (whose clock all but stops) the screen may dim.
  constexpr float kDrivingTimeScale = 0.5f;
  engine::Engine& engine = session_.GetEngine();
  if (covered_ || engine.Schedule().TimeScale() < kDrivingTimeScale) return false;
  auto driven = [](const engine::VehicleController* vehicle) {
    return vehicle && vehicle->Running() && vehicle->canControl;
  };
  if (driven(driven_.Get())) return true;
  // The scene is searched a few times a second, not every frame, until a vehicle is driven.
  constexpr int kFramesBetweenLooks = 6;
  if (framesToDrivingLook_-- > 0) return false;
  framesToDrivingLook_ = kFramesBetweenLooks;
  driven_.Reset();
  engine.Tree().VisitRunning([&](engine::Object& object) {
    auto* vehicle = object.GetComponent<engine::VehicleController>();
    if (driven(vehicle)) driven_ = vehicle;
    return !driven_;
  });
  return static_cast<bool>(driven_);
}

void WebGame::FollowDriving() {
  bool driving = Driving();
  if (driving == driving_) return;
  driving_ = driving;
  JsSetDriving(driving);
}

void WebGame::FitCanvas() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  double ratio = emscripten_get_device_pixel_ratio();
  int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  if (width != width_ || height != height_) {
    emscripten_set_canvas_element_size(kCanvas, width, height);
    width_ = width;
    height_ = height;
  }
}

void WebGame::Draw() {
  // The page's checks read the canvas after this frame: it is drawn even at rest.
  if (std::exchange(redraw_, false)) view_.ForgetPicture();
  const engine::Object* ghost = keeping_ ? keeping_->GhostBus() : nullptr;
  const engine::Object* const ghosts[] = {ghost};
  if (!view_.DrawIfChanged(session_.GetEngine(), width_, height_, input_.Looks(),
                           ghost ? render::GhostBuses(ghosts) : render::GhostBuses()))
    return;
  if (!std::exchange(shownFirstFrame_, true)) JsFirstFrame();
}

}  // namespace web
