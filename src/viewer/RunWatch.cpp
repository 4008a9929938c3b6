/*
 * Turns keys, controller buttons, sticks, pointers and the wheel into commands for a run viewer,
 * and passes the viewer's picture and sound on to the shell. A run that cannot be decoded leaves
 * no viewer, only a refusal text, and closing still works then. Key and Button look names up and
 * meet in Do; a pointer goes through the bar's hit test into Press and may start a drag. Held keys
 * and sticks are only stored on arrival and move the free camera in Advance.
 */
#include "viewer/RunWatch.h"

#include <algorithm>
#include <cmath>

#include "runner/RunFile.h"

namespace viewer {

namespace {

using KeyAction = WatchAction;

struct ViewerKey {
  std::string_view name;
  KeyAction action;
  int held;  ///< for Fly: which way
};

// The numbers of the Fly rows index held_ and must follow the order of RunWatch::Held: Q has 4,
// which is kDown. Reordering that enum means renumbering here.
constexpr ViewerKey kKeys[] = {
    {"Space", KeyAction::PlayPause, 0}, {"P", KeyAction::PlayPause, 0},  {"Left", KeyAction::Back, 0},
    {"Right", KeyAction::Ahead, 0},     {"Up", KeyAction::Faster, 0},    {"Down", KeyAction::Slower, 0},
    {"C", KeyAction::Camera, 0},        {"Escape", KeyAction::Close, 0}, {"W", KeyAction::Fly, 0},
    {"S", KeyAction::Fly, 1},           {"A", KeyAction::Fly, 2},        {"D", KeyAction::Fly, 3},
    {"Q", KeyAction::Fly, 4},           {"E", KeyAction::Fly, 5},
};

/// The controller's buttons by the roles the game binds them to (and the player may rebind):
/// A or Start plays and pauses, the D-pad seeks and changes the speed as the arrows do, the
/// camera button changes the camera, B closes.
struct PadButton {
  engine::InputAction role;
  KeyAction action;
};

constexpr PadButton kPadButtons[] = {
    {engine::InputAction::Press, KeyAction::PlayPause}, {engine::InputAction::Pause, KeyAction::PlayPause},
    {engine::InputAction::NavLeft, KeyAction::Back},    {engine::InputAction::NavRight, KeyAction::Ahead},
    {engine::InputAction::NavUp, KeyAction::Faster},    {engine::InputAction::NavDown, KeyAction::Slower},
    {engine::InputAction::Camera, KeyAction::Camera},   {engine::InputAction::Back, KeyAction::Close},
};

/// The run's level as the bar names it: "City 3", "Off-road 7".
std::string Title(int mode, int level) {
  // Levels count from 0 in the run and from 1 on the bar, so level 2 of mode 0 reads "City 3".
  // Modes other than 1 read as city.
  return std::string(mode == 1 ? "Off-road " : "City ") + std::to_string(level + 1);
}

const ViewerKey* FindKey(std::string_view name) {
  for (const ViewerKey& key : kKeys)
    if (key.name == name) return &key;
  return nullptr;
}

}  // namespace

RunWatch::RunWatch(const std::vector<uint8_t>& bytes, const runner::Options& options)
    : RunWatch(runner::DecodeRun(bytes), options) {}

// On a failed decode viewer_ stays empty. The public methods allow for that; Fly, CycleSpeed and
// MoveByTwoFingers rely on their callers having checked.
RunWatch::RunWatch(const runner::DecodedRun& decoded, const runner::Options& options) {
  if (!decoded.run) {
    refusal_ = decoded.error;
    return;
  }
  title_ = Title(decoded.run->start.mode, decoded.run->start.level);
  viewer_.emplace(*decoded.run, options);
}

RunWatch::RunWatch(std::string refusal, const runner::Options&) : refusal_(std::move(refusal)) {}

// A refusal from reading the run comes first; a run that was read can still be refused by the
// viewer itself.
std::string_view RunWatch::Refusal() const {
  if (!refusal_.empty() || !viewer_) return refusal_;
  return viewer_->Refusal();
}

// Fly keys need both the press and the release, as they act for as long as they are held. The
// others act on each press, a repeated one included.
void RunWatch::Key(std::string_view name, bool down) {
  const ViewerKey* key = FindKey(name);
  if (!key) return;
  if (key->action == KeyAction::Fly) {
    held_[static_cast<size_t>(key->held)] = down;
    return;
  }
  if (down) Do(key->action);
}

void RunWatch::Button(std::string_view name, bool down) {
  if (!down) return;
  // The first action the button is bound to: a controls file may give one button two.
  for (const PadButton& button : kPadButtons)
    if (bindings_.Triggers(button.role, engine::InputDevice::Controller, name)) return Do(button.action);
}

// The frame is kept until the next call, so sticks let go must be handed in too, or the camera
// flies on.
void RunWatch::Sticks(const engine::DeviceFrame& pad) { pad_ = pad; }

void RunWatch::Do(KeyAction action) {
  // Handled before the refusal check, so that a refused run can still be left.
  if (action == KeyAction::Close) {
    closed_ = true;
    return;
  }
  if (!viewer_ || !Refusal().empty()) return;
  switch (action) {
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

void RunWatch::PointerDown(engine::Vec2 reference, int finger) {
  if (finger < 0 || finger >= kFingers) return;
  fingers_[static_cast<size_t>(finger)] = reference;
  // The other finger's index is 1 - finger, which holds only while kFingers is 2.
  const std::optional<engine::Vec2>& other = fingers_[static_cast<size_t>(1 - finger)];
  // Only an orbit becomes a two-finger move: a seek under way goes on, and a press on a button
  // stays just that.
  if (other) {
    // A second finger on the picture: the two move the camera across the level and pinch it nearer.
    if (drag_ == Drag::Orbit) drag_ = Drag::Move;
    return;
  }
  render::PlaybackHit hit = render::PlaybackBar::At(reference, Controls());
  // A button starts no drag, so sliding off it does not turn the camera.
  drag_ = hit.control == render::PlaybackControl::Seek   ? Drag::Seek
          : hit.control == render::PlaybackControl::None ? Drag::Orbit
                                                         : Drag::None;
  Press(hit);
}

void RunWatch::PointerMove(engine::Vec2 reference, int finger) {
  // A mouse moving with nothing pressed has no stored position and ends here.
  if (finger < 0 || finger >= kFingers || !fingers_[static_cast<size_t>(finger)]) return;
  const engine::Vec2 before = *fingers_[static_cast<size_t>(finger)];
  fingers_[static_cast<size_t>(finger)] = reference;
  if (!viewer_) return;
  // Only the target moves during the drag; PointerUp does the seek. Halfway along the bar of a run
  // of 1800 frames the target is frame 900.
  if (drag_ == Drag::Seek)
    viewer_->SetSeekTarget(
        static_cast<uint32_t>(render::PlaybackBar::SeekShare(reference.x) * static_cast<float>(viewer_->Frames())));
  if (viewer_->Camera() != runner::ViewerCamera::Free) return;
  if (drag_ == Drag::Orbit) viewer_->Free().Orbit(reference.x - before.x, reference.y - before.y);
  if (drag_ == Drag::Move) MoveByTwoFingers(before, finger);
}

void RunWatch::MoveByTwoFingers(engine::Vec2 before, int finger) {
  const std::optional<engine::Vec2>& other = fingers_[static_cast<size_t>(1 - finger)];
  if (!other) return;
  const engine::Vec2 now = *fingers_[static_cast<size_t>(finger)];
  auto span = [&](engine::Vec2 a) { return std::hypot(a.x - other->x, a.y - other->y); };
  // The middle between the fingers moves half as far as the finger that moved.
  viewer_->Free().Pan((now.x - before.x) / 2, (now.y - before.y) / 2);
  // Solves kZoomPerNotch^n = before / now for the notches n: fingers going from 100 to 200 apart
  // give the n whose power is 1/2. The least span also keeps zero out of the division and the
  // logarithm.
  if (span(before) > kLeastPinchSpan && span(now) > kLeastPinchSpan)
    viewer_->Free().Zoom(std::log(span(now) / span(before)) / -std::log(runner::FreeCamera::kZoomPerNotch));
}

void RunWatch::PointerUp(int finger) {
  if (finger < 0 || finger >= kFingers) return;
  // Must come before drag_ is cleared, which is what tells a seek from other drags.
  if (viewer_ && drag_ == Drag::Seek) viewer_->SeekToTarget();
  fingers_[static_cast<size_t>(finger)].reset();
  // After two fingers the one left does nothing until it too is lifted: the view would jump.
  drag_ = Drag::None;
}

void RunWatch::Wheel(float notches) {
  if (viewer_ && viewer_->Camera() == runner::ViewerCamera::Free) viewer_->Free().Zoom(notches);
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
  // An unchanged speed means Faster was already at the top. The loop relies on kSpeeds starting
  // with the slowest.
  if (viewer_->Speed() == before)
    while (viewer_->Speed() > runner::RunViewer::kSpeeds.front()) viewer_->Slower();
}

void RunWatch::Advance(float realSeconds) {
  if (!viewer_) return;
  viewer_->Advance(realSeconds);
  // The camera's step is capped, so a long stall does not throw it far across the level.
  Fly(std::min(realSeconds, runner::RunViewer::kLongestShellFrameSeconds));
}

void RunWatch::Fly(float seconds) {
  if (viewer_->Camera() != runner::ViewerCamera::Free) return;
  auto axis = [&](Held plus, Held minus, float stick) {
    // Opposite keys cancel out, and key and stick together stay within full tilt: W with the stick
    // at 0.5 makes 1.5, held to 1.
    return std::clamp(static_cast<float>(held_[plus]) - static_cast<float>(held_[minus]) + stick, -1.0f, 1.0f);
  };
  runner::FreeCamera& camera = viewer_->Free();
  camera.Fly(axis(kForward, kBack, pad_.leftStick.y), axis(kRight, kLeft, pad_.leftStick.x),
             axis(kUp, kDown, pad_.triggers), seconds);
  // Orbit takes a drag distance, so the degrees wanted are divided by kOrbitDegrees; half a second
  // at full tilt is worth 60 degrees.
  const float orbit = kStickOrbitDegreesPerSecond / runner::FreeCamera::kOrbitDegrees * seconds;
  camera.Orbit(pad_.rightStick.x * orbit, -pad_.rightStick.y * orbit);
}

bool RunWatch::Audible() const {
  return viewer_ && Refusal().empty() && !viewer_->Paused() && !viewer_->SeekTarget() &&
         viewer_->Speed() <= runner::RunViewer::kSpeeds[runner::RunViewer::kNormalSpeed];
}

void RunWatch::Hear(render::AudioOutput& audio, float realSeconds) {
  engine::Engine* shown = Audible() ? viewer_->Shown() : nullptr;
  // Forgetting heard_ makes the next audible frame count as a jump, so the sounds are rejoined
  // after a pause too.
  if (!shown) {
    // Nothing more is queued: the device plays out its few hundredths of a second and falls quiet.
    heard_.reset();
    return;
  }
  const Heard now{viewer_->Restarts(), viewer_->Frame()};
  // Further than one shell frame at this speed plays: the run was sought.
  const double playable = runner::RunViewer::kLongestShellFrameSeconds * viewer_->Speed() + 1.0 / 30;
  // The test for an empty heard_ must stay first, since the others read through it.
  const bool jumped = !heard_ || heard_->restarts != now.restarts || now.frame < heard_->frame ||
                      viewer_->SecondsAt(now.frame) - viewer_->SecondsAt(heard_->frame) > playable;
  if (jumped) audio.Rejoin();
  heard_ = now;
  audio.Update(*shown, realSeconds);
}

// Refills and returns the same member each time, so a later call changes what an earlier caller
// holds.
const render::PlaybackState& RunWatch::Controls() {
  controls_.refusal = Refusal();
  controls_.title = title_;
  if (!viewer_ || !controls_.refusal.empty()) return controls_;
  const runner::RunViewer& viewer = *viewer_;
  // While a seek is pending the bar shows its target: at frame 300 with target 900 of 1800 the
  // share is 0.5.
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
  // Without a game to show, the bar is still drawn, so the refusal and the close button can be
  // seen.
  if (!shown) {
    view.DrawPlaybackOnly(width, height);
    return;
  }
  const bool free = viewer_->Camera() == runner::ViewerCamera::Free;
  viewer_->FollowBus();
  // Read after FollowBus, so that whatever it changes in the camera counts in this frame.
  if (free) eye_ = {viewer_->Free().Position(), viewer_->Free().Rotation()};
  // The view gets a pointer, hence the member eye_; nullptr clears the override once another
  // camera is chosen.
  view.SetEyeOverride(free ? &eye_ : nullptr);
  // Nobody drives a run being watched: the driving controls would only cover it.
  view.Draw(*shown, width, height, {.watching = true}, worldPercent);
}

}  // namespace viewer
