#include "runner/RunViewer.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleController.h"
#include "runner/RunCheck.h"
#include "runner/RunVersion.h"

namespace runner {

namespace {

constexpr double kDueSlackSeconds = 1e-6;

/// The view drawn full-screen: the running camera of highest depth that is neither the map nor
/// a mirror's.
const engine::Camera* MainCameraUnder(const engine::Object& object, const engine::Camera* best) {
  const auto* camera = object.GetComponent<engine::Camera>();
  if (camera && camera->Running() && !camera->isMap && camera->picture == 0 && (!best || camera->depth > best->depth))
    best = camera;
  for (size_t i = 0; i < object.ChildCount(); ++i) best = MainCameraUnder(object.Child(i), best);
  return best;
}

const engine::Camera* MainCamera(const engine::Engine& engine) {
  const engine::Camera* best = nullptr;
  for (const auto& root : engine.Tree().SceneRoots()) best = MainCameraUnder(*root, best);
  return best;
}

}  // namespace

std::string_view ViewerCameraName(ViewerCamera camera) {
  switch (camera) {
    case ViewerCamera::AsDriven:
      return "As driven";
    case ViewerCamera::Chase:
      return "Chase";
    case ViewerCamera::FarChase:
      return "Far chase";
    case ViewerCamera::Cockpit:
      return "Driver's seat";
    case ViewerCamera::Free:
      return "Free camera";
  }
  return "";
}

RunViewer::RunViewer(const RunRecord& run, const Options& options) : run_(run), options_(options) {
  MeasureFrames();
  CheckVersion();
  Restart();
  restarts_ = 0;
}

RunViewer::~RunViewer() = default;

const std::string& RunViewer::Refusal() const { return refusal_.empty() ? replay_->Refusal() : refusal_; }

void RunViewer::CheckVersion() {
  const uint64_t ours = RunVersion(options_.dataDir);
  if (run_.start.version == ours) return;
  RunCheck check = CheckRun(run_, ours, options_);
  // Played through to its end as it was recorded, the run is watched as one of this game's;
  // one that ends otherwise would show a course the player never drove.
  if (check.plays)
    run_.start.version = ours;
  else
    refusal_ =
        "this run was made by another version of the game and plays otherwise on this one (" + check.otherwise + ")";
}

void RunViewer::MeasureFrames() {
  // The run's own frame durations, so the bar's clock and a seek by seconds agree with the run.
  frameStarts_.assign(1, 0.0);
  frameStarts_.reserve(static_cast<size_t>(Frames()) + 1);
  InputDecoder decoder(run_.inputs.data(), run_.inputs.size());
  InputState state;
  FrameExtras extras;
  double seconds = 0;
  for (uint32_t frame = 0; frame < Frames(); ++frame) {
    // Past damaged inputs the replay stops anyway; the clock goes on at the usual rate.
    if (!decoder.Frame(frame, state, extras)) state.frameSeconds = 1.0f / 60;
    seconds += state.frameSeconds;
    frameStarts_.push_back(seconds);
  }
}

void RunViewer::Restart() {
  replay_ = std::make_unique<RunReplay>(run_, options_, nullptr);
  replay_->SetBeforeFrame([this](engine::Engine& engine) { HoldCamera(engine); });
  ++restarts_;
  owed_ = 0;
}

void RunViewer::HoldCamera(engine::Engine& engine) const {
  if (camera_ == ViewerCamera::AsDriven || camera_ == ViewerCamera::Free) return;
  auto* driving = engine.Tree().FindObjectOfType<engine::DrivingCamera>();
  if (!driving) return;
  static constexpr engine::DrivingView kHeld[] = {engine::DrivingView::Chase, engine::DrivingView::Chase,
                                                  engine::DrivingView::FarChase, engine::DrivingView::Cockpit};
  driving->view = kHeld[static_cast<size_t>(camera_)];
}

void RunViewer::TogglePause() {
  if (!Refusal().empty()) return;
  if (paused_ && Frame() >= Frames()) SeekTo(0);
  paused_ = !paused_;
  owed_ = 0;
}

void RunViewer::Slower() { speed_ = speed_ > 0 ? speed_ - 1 : 0; }

void RunViewer::Faster() { speed_ = std::min(speed_ + 1, kSpeeds.size() - 1); }

uint32_t RunViewer::Frame() const { return replay_->Frame(); }

double RunViewer::SecondsAt(uint32_t frame) const {
  return frameStarts_[std::min<size_t>(frame, frameStarts_.size() - 1)];
}

uint32_t RunViewer::FrameAt(double seconds) const {
  auto at = std::lower_bound(frameStarts_.begin(), frameStarts_.end(), seconds - kDueSlackSeconds);
  return static_cast<uint32_t>(std::min<ptrdiff_t>(at - frameStarts_.begin(), Frames()));
}

void RunViewer::SeekTo(uint32_t frame) {
  target_.reset();
  frame = std::min(frame, Frames());
  if (frame < Frame()) Restart();
  while (Frame() < frame && replay_->Step()) {
  }
  owed_ = 0;
}

void RunViewer::SeekBySeconds(double seconds) { SeekTo(FrameAt(std::max(0.0, SecondsAt(Frame()) + seconds))); }

void RunViewer::SetSeekTarget(uint32_t frame) { target_ = std::min(frame, Frames()); }

void RunViewer::SeekToTarget() {
  if (target_) SeekTo(*target_);
}

void RunViewer::Advance(float realSeconds) {
  if (paused_ || !Refusal().empty()) return;
  owed_ += std::clamp(realSeconds, 0.0f, kLongestShellFrameSeconds) * Speed();
  for (int played = 0; played < kMostFramesPerAdvance && Frame() < Frames(); ++played) {
    const double next = SecondsAt(Frame() + 1) - SecondsAt(Frame());
    // A frame due within a hair of the time owed plays: the run's clock sums floats.
    if (owed_ + kDueSlackSeconds < next) break;
    if (!replay_->Step()) break;
    owed_ -= next;
  }
  if (Frame() >= Frames() || !Refusal().empty()) {
    paused_ = true;
    owed_ = 0;
  }
}

void RunViewer::NextCamera() {
  camera_ = static_cast<ViewerCamera>((static_cast<int>(camera_) + 1) % kViewerCameraCount);
  if (camera_ == ViewerCamera::Free) StartFreeCamera();
  // A held driving view shows at once, not only from the next frame played.
  if (engine::Engine* engine = Shown()) HoldCamera(*engine);
}

void RunViewer::StartFreeCamera() {
  engine::Engine* engine = Shown();
  const engine::Camera* camera = engine ? MainCamera(*engine) : nullptr;
  if (!camera) return;
  const engine::Transform& pose = camera->GetTransform();
  free_.StartAt(pose.Position(), pose.Forward());
}

engine::Engine* RunViewer::Shown() {
  if (!replay_->Refusal().empty() && replay_->Frame() == 0) return nullptr;
  return &replay_->Session().GetEngine();
}

}  // namespace runner
