#include "desktop/DesktopGame.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "desktop/Screenshot.h"
#include "platform/ads/AdsService.h"
#include "platform/store/PlayerPrefs.h"
#include "render/SoftwareRenderer.h"
#include "runner/Script.h"
#include "runner/StopSignals.h"

namespace desktop {

DesktopGame::DesktopGame(const runner::Options& options, Window& window, std::ostream* traceOut)
    : session_(options, traceOut), window_(window), urlOpener_(session_.GetEngine()) {
  frameSeconds_ = 1.0f / static_cast<float>(options.fps > 0 ? options.fps : 60);
  if (std::filesystem::path runs = runner::RunsFolder(options); !runs.empty()) keeping_.emplace(session_, runs);
  // A shared run is a file in a folder the player can find, its path shown on the screen.
  if (std::filesystem::path exports = runner::ExportsFolder(options); !exports.empty()) {
    sharing_.emplace(exports);
    session_.GetEngine().SetSharing(&*sharing_);
  }
}

bool DesktopGame::Create(std::string& error) {
  if (!session_.SetupError().empty()) {
    error = session_.SetupError();
    return false;
  }
  softwareRenderer_ = render::IsSoftwareRenderer(render::CurrentRendererName());
  render::ViewSetup setup{
      .flushEachDraw = softwareRenderer_, .reducedWorld = true, .smoothStretch = !softwareRenderer_};
  if (!view_.Create(setup, error)) return false;
  for (const std::string& warning : view_.Warnings()) std::cerr << "bus-game: " << warning << '\n';
  urlOpener_.Install();
  input_.LoadControls(engine::InputBindings::DefaultFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
  device_.Open();
  session_.GetEngine().SetRenderHook([this] { EndOfFrame(); });
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

int DesktopGame::RunInteractive() {
  engine::Engine& engine = session_.GetEngine();
  if (!session_.BootFirstScene(frameSeconds_)) return 1;
  while (!requests_.quit && !engine.QuitRequested() && !runner::StopSignal()) AdvanceFrame();
  WriteExitScreenshot();
  return 0;
}

int DesktopGame::RunScript(const std::string& scriptText) {
  fixedClock_ = true;
  engine::Engine& engine = session_.GetEngine();
  engine.Ads().SetManualRewardedFinish(true);
  runner::ScriptRunner runner(engine, session_.Trace(), *this);
  bool ok = runner.Run(runner::ParseScript(scriptText));
  bool shot = WriteExitScreenshot();
  return ok && shot && session_.Trace().ErrorCount() == 0 ? 0 : 1;
}

bool DesktopGame::WriteExitScreenshot() {
  const std::string& file = session_.GetOptions().screenshotFile;
  if (file.empty()) return true;
  if (Screenshot(file)) return true;
  std::cerr << "bus-game: cannot write the screenshot " << file << '\n';
  return false;
}

float DesktopGame::NextRealSeconds() {
  uint64_t now = SDL_GetPerformanceCounter();
  double seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return fixedClock_ ? frameSeconds_ : engine::OnFrameSecondsSteps(seconds);
}

void DesktopGame::AdvanceFrame() {
  PumpEvents();
  engine::Engine& engine = session_.GetEngine();
  if (requests_.toggleFullscreen) {
    window_.ToggleFullscreen();
    requests_.toggleFullscreen = false;
  }
  if (requests_.toggleWorldScale) {
    ToggleWorldScale();
    requests_.toggleWorldScale = false;
  }
  // A script (and the built-in player it may switch on) sets the game's input itself; held keys
  // and idle sticks would overwrite it every frame.
  if (!fixedClock_) input_.Update(engine);
  float seconds = NextRealSeconds();
  engine.Frame(seconds);
  audio_.Update(engine, seconds);
  if (drewFrame_) window_.Swap();
  ++frameCount_;
}

bool DesktopGame::Screenshot(const std::string& file) {
  pendingShot_ = &file;
  shotWritten_ = false;
  AdvanceFrame();
  pendingShot_ = nullptr;
  return shotWritten_;
}

int DesktopGame::WorldScalePercent() {
  // A missing key is a store read each time: every two seconds at most.
  if (frameCount_ % 120 == 0) {
    int stored = session_.GetEngine().Prefs().GetInt(kWorldScaleKey, DefaultWorldScalePercent());
    worldScalePercent_ = std::clamp(stored, 50, 100);
  }
  return worldScalePercent_;
}

int DesktopGame::DefaultWorldScalePercent() const { return softwareRenderer_ ? kReducedWorldScale : 100; }

void DesktopGame::ToggleWorldScale() {
  worldScalePercent_ = worldScalePercent_ < 100 ? 100 : kReducedWorldScale;
  session_.GetEngine().Prefs().SetInt(kWorldScaleKey, worldScalePercent_);
}

void DesktopGame::PumpEvents() {
  engine::Engine& engine = session_.GetEngine();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (AdvertTakes(event)) continue;
    input_.HandleEvent(event, engine, requests_);
  }
}

bool DesktopGame::AdvertTakes(const SDL_Event& event) {
  engine::Engine& engine = session_.GetEngine();
  render::AdOverlay& ads = view_.Adverts();
  const render::UiLayout& layout = view_.Layout();
  if (!ads.Covering(engine)) return false;
  if (input_.IsBack(event)) return ads.Back(engine);
  if (event.type == SDL_MOUSEBUTTONUP)
    ads.PointerUp(engine, layout.ToReference({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
  if (event.type == SDL_FINGERUP)
    ads.PointerUp(engine, layout.ToReference({event.tfinger.x * static_cast<float>(layout.WindowWidth()),
                                              event.tfinger.y * static_cast<float>(layout.WindowHeight())}));
  // Every pointer, key and button going down is the advert's; a release still reaches the game,
  // so nothing held from before stays held.
  return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEMOTION || event.type == SDL_FINGERDOWN ||
         event.type == SDL_FINGERMOTION || event.type == SDL_KEYDOWN || event.type == SDL_CONTROLLERBUTTONDOWN;
}

bool DesktopGame::Drawing() const {
  return !fixedClock_ || pendingShot_ || drawInterval_ == 1 || frameCount_ % drawInterval_ == 0;
}

void DesktopGame::EndOfFrame() {
  view_.FollowAdverts(session_.GetEngine());
  drewFrame_ = Drawing();
  if (drewFrame_) Draw();
}

void DesktopGame::Draw() {
  int width = 0, height = 0;
  window_.DrawableSize(width, height);
  const engine::Object* ghost = keeping_ ? keeping_->GhostBus() : nullptr;
  const engine::Object* const ghosts[] = {ghost};
  view_.Draw(session_.GetEngine(), width, height, input_.Looks(), WorldScalePercent(),
             ghost ? render::GhostBuses(ghosts) : render::GhostBuses());
  if (pendingShot_) shotWritten_ = WriteFramebufferPng(width, height, *pendingShot_);
}

}  // namespace desktop
