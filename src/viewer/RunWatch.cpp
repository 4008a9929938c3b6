#include "viewer/RunWatch.h"

#include <algorithm>

#include "runner/Autoplay.h"
#include "runner/RunFile.h"

namespace viewer {

namespace {

/// The keys the viewer answers, by the binding table's names.
enum class KeyAction { None, PlayPause, Back, Ahead, Faster, Slower, Camera, Close, Fly };

struct ViewerKey {
  std::string_view name;
  KeyAction action;
  int held;  ///< for Fly: which way
};

constexpr ViewerKey kKeys[] = {
    {"Space", KeyAction::PlayPause, 0}, {"P", KeyAction::PlayPause, 0},  {"Left", KeyAction::Back, 0},
    {"Right", KeyAction::Ahead, 0},     {"Up", KeyAction::Faster, 0},    {"Down", KeyAction::Slower, 0},
    {"C", KeyAction::Camera, 0},        {"Escape", KeyAction::Close, 0}, {"W", KeyAction::Fly, 0},
    {"S", KeyAction::Fly, 1},           {"A", KeyAction::Fly, 2},        {"D", KeyAction::Fly, 3},
    {"Q", KeyAction::Fly, 4},           {"E", KeyAction::Fly, 5},
};

const ViewerKey* FindKey(std::string_view name) {
  for (const ViewerKey& key : kKeys)
    if (key.name == name) return &key;
  return nullptr;
}

}  // namespace

RunWatch::RunWatch(const std::vector<uint8_t>& bytes, const runner::Options& options)
    : RunWatch(runner::DecodeRun(bytes), options) {}

RunWatch::RunWatch(const runner::DecodedRun& decoded, const runner::Options& options) {
  if (!decoded.run) {
    refusal_ = decoded.error;
    return;
  }
  title_ = runner::LevelLabel(decoded.run->start.mode, decoded.run->start.level);
  viewer_.emplace(*decoded.run, options);
}

RunWatch::RunWatch(std::string refusal, const runner::Options&) : refusal_(std::move(refusal)) {}

std::string_view RunWatch::Refusal() const {
  if (!refusal_.empty() || !viewer_) return refusal_;
  return viewer_->Refusal();
}

void RunWatch::Key(std::string_view name, bool down) {
  const ViewerKey* key = FindKey(name);
  if (!key) return;
  if (key->action == KeyAction::Fly) {
    held_[static_cast<size_t>(key->held)] = down;
    return;
  }
  if (!down) return;
  if (key->action == KeyAction::Close) {
    closed_ = true;
    return;
  }
  if (!viewer_ || !Refusal().empty()) return;
  switch (key->action) {
    case KeyAction::PlayPause:
      return viewer_->TogglePause();
    case KeyAction::Back:
      return viewer_->SeekBySeconds(-kSeekStepSeconds);
    case KeyAction::Ahead:
      return viewer_->SeekBySeconds(kSeekStepSeconds);
    case KeyAction::Faster:
      return viewer_->Faster();
    case KeyAction::Slower:
      return viewer_->Slower();
    case KeyAction::Camera:
      return viewer_->NextCamera();
    default:
      return;
  }
}

void RunWatch::PointerDown(engine::Vec2 reference) {
  lastPointer_ = reference;
  render::PlaybackHit hit = render::PlaybackBar::At(reference, Controls());
  drag_ = hit.control == render::PlaybackControl::Seek   ? Drag::Seek
          : hit.control == render::PlaybackControl::None ? Drag::Look
                                                         : Drag::None;
  Press(hit);
}

void RunWatch::PointerMove(engine::Vec2 reference) {
  const engine::Vec2 moved{reference.x - lastPointer_.x, reference.y - lastPointer_.y};
  lastPointer_ = reference;
  if (!viewer_) return;
  if (drag_ == Drag::Seek)
    viewer_->SetSeekTarget(
        static_cast<uint32_t>(render::PlaybackBar::SeekShare(reference.x) * static_cast<float>(viewer_->Frames())));
  if (drag_ == Drag::Look && viewer_->Camera() == runner::ViewerCamera::Free) viewer_->Free().Turn(moved.x, moved.y);
}

void RunWatch::PointerUp() {
  if (viewer_ && drag_ == Drag::Seek) viewer_->SeekToTarget();
  drag_ = Drag::None;
}

void RunWatch::Wheel(float notches) {
  if (viewer_ && viewer_->Camera() == runner::ViewerCamera::Free)
    viewer_->Free().Fly(notches, 0, 0, kWheelNotchSeconds);
}

void RunWatch::Press(render::PlaybackHit hit) {
  if (hit.control == render::PlaybackControl::Close) closed_ = true;
  if (!viewer_ || !Refusal().empty()) return;
  switch (hit.control) {
    case render::PlaybackControl::PlayPause:
      return viewer_->TogglePause();
    case render::PlaybackControl::Speed:
      return CycleSpeed();
    case render::PlaybackControl::Seek:
      return viewer_->SetSeekTarget(static_cast<uint32_t>(hit.share * static_cast<float>(viewer_->Frames())));
    case render::PlaybackControl::Camera:
      return viewer_->NextCamera();
    default:
      return;
  }
}

void RunWatch::CycleSpeed() {
  // One button for a finger: up through the speeds, then back to the slowest.
  const float before = viewer_->Speed();
  viewer_->Faster();
  if (viewer_->Speed() == before)
    while (viewer_->Speed() > runner::RunViewer::kSpeeds.front()) viewer_->Slower();
}

void RunWatch::Advance(float realSeconds) {
  if (!viewer_) return;
  viewer_->Advance(realSeconds);
  Fly(std::min(realSeconds, runner::RunViewer::kLongestShellFrameSeconds));
}

void RunWatch::Fly(float seconds) {
  if (viewer_->Camera() != runner::ViewerCamera::Free) return;
  auto axis = [&](Held plus, Held minus) { return static_cast<float>(held_[plus]) - static_cast<float>(held_[minus]); };
  viewer_->Free().Fly(axis(kForward, kBack), axis(kRight, kLeft), axis(kUp, kDown), seconds);
}

const render::PlaybackState& RunWatch::Controls() {
  controls_.refusal = Refusal();
  controls_.title = title_;
  if (!viewer_ || !controls_.refusal.empty()) return controls_;
  const runner::RunViewer& viewer = *viewer_;
  const uint32_t shown = viewer.SeekTarget().value_or(viewer.Frame());
  controls_.paused = viewer.Paused();
  controls_.speed = viewer.Speed();
  controls_.seconds = viewer.SecondsAt(shown);
  controls_.totalSeconds = viewer.TotalSeconds();
  controls_.share = viewer.Frames() > 0 ? static_cast<float>(shown) / static_cast<float>(viewer.Frames()) : 0;
  controls_.camera = runner::ViewerCameraName(viewer.Camera());
  return controls_;
}

void RunWatch::Draw(render::GameView& view, int width, int height, int worldPercent) {
  view.SetPlayback(&Controls());
  engine::Engine* shown = viewer_ ? viewer_->Shown() : nullptr;
  if (!shown) {
    view.DrawPlaybackOnly(width, height);
    return;
  }
  const bool free = viewer_->Camera() == runner::ViewerCamera::Free;
  if (free) eye_ = {viewer_->Free().Position(), viewer_->Free().Rotation()};
  view.SetEyeOverride(free ? &eye_ : nullptr);
  view.Draw(*shown, width, height, {}, worldPercent);
}

}  // namespace viewer
