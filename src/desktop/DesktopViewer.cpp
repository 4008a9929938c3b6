#include "desktop/DesktopViewer.h"

#include <iostream>

#include "desktop/Screenshot.h"
#include "render/SoftwareRenderer.h"
#include "runner/RunReplay.h"
#include "runner/StopSignals.h"

namespace desktop {

DesktopViewer::DesktopViewer(const runner::Options& options, Window& window)
    : options_(options), window_(window), watch_(runner::ReadRunFile(options.replayFile), options) {}

bool DesktopViewer::Create(std::string& error) {
  const bool software = render::IsSoftwareRenderer(render::CurrentRendererName());
  if (!view_.Create({.flushEachDraw = software, .reducedWorld = true, .smoothStretch = !software}, error)) return false;
  for (const std::string& warning : view_.Warnings()) std::cerr << "bus-game: " << warning << '\n';
  if (std::string_view refusal = watch_.Refusal(); !refusal.empty())
    std::cerr << "bus-game: " << options_.replayFile << ": " << refusal << '\n';
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

int DesktopViewer::Run() {
  while (!Closed() && !runner::StopSignal()) Frame();
  if (!options_.screenshotFile.empty() && !Screenshot(options_.screenshotFile)) {
    std::cerr << "bus-game: cannot write the screenshot " << options_.screenshotFile << '\n';
    return 1;
  }
  return watch_.ExitCode();
}

float DesktopViewer::NextRealSeconds() {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return static_cast<float>(seconds);
}

void DesktopViewer::Frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  watch_.Advance(NextRealSeconds());
  int width = 0, height = 0;
  window_.DrawableSize(width, height);
  // The software renderer draws the world smaller, as the game does there.
  watch_.Draw(view_, width, height, render::IsSoftwareRenderer(render::CurrentRendererName()) ? 75 : 100);
  if (pendingShot_) shotWritten_ = WriteFramebufferPng(width, height, *pendingShot_);
  window_.Swap();
}

bool DesktopViewer::Screenshot(const std::string& file) {
  pendingShot_ = &file;
  shotWritten_ = false;
  Frame();
  pendingShot_ = nullptr;
  return shotWritten_;
}

void DesktopViewer::HandleEvent(const SDL_Event& event) {
  const render::UiLayout& layout = view_.Layout();
  auto mouse = [&](int x, int y) { return layout.ToReference({static_cast<float>(x), static_cast<float>(y)}); };
  auto finger = [&](float x, float y) {
    return layout.ToReference(
        {x * static_cast<float>(layout.WindowWidth()), y * static_cast<float>(layout.WindowHeight())});
  };
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11) window_.ToggleFullscreen();
      if (!event.key.repeat) watch_.Key(SDL_GetScancodeName(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
      break;
    // A touch screen's fingers come as fingers; the mouse SDL makes of them is left out.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
        watch_.PointerDown(mouse(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) watch_.PointerMove(mouse(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) watch_.PointerUp();
      break;
    case SDL_MOUSEWHEEL:
      watch_.Wheel(event.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
      watch_.PointerDown(finger(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      watch_.PointerMove(finger(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      watch_.PointerUp();
      break;
    default:
      break;
  }
}

}  // namespace desktop
