#pragma once
// Watching a recorded run, the same in every shell: paused or playing at one of a few speeds,
// seeking anywhere in it, through one of the driving views or a free camera. The run plays in an
// engine of its own (RunReplay); a seek backwards builds a fresh one and plays it headless from
// the start to the frame sought, as fast as it goes, since a run only ever plays forwards. The
// shell draws Shown() and the viewer's controls and turns keys and touches into these calls.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "runner/FreeCamera.h"
#include "runner/Options.h"
#include "runner/RunFile.h"
#include "runner/RunReplay.h"

namespace runner {

/// What the watcher looks through: the views the player had (as the run switched them), one of
/// the three driving views held, or the free camera.
enum class ViewerCamera : uint8_t { AsDriven, Chase, FarChase, Cockpit, Free };
inline constexpr int kViewerCameraCount = 5;
/// "As driven", "Chase", "Far chase", "Driver's seat", "Free camera".
std::string_view ViewerCameraName(ViewerCamera camera);

class RunViewer {
 public:
  static constexpr std::array<float, 6> kSpeeds{0.25f, 0.5f, 1, 2, 4, 8};
  static constexpr size_t kNormalSpeed = 2;
  /// A frame of the shell longer than this (a window dragged, a tab hidden) plays as this long,
  /// so the run never leaps ahead; and at most this many run frames play in one shell frame.
  static constexpr float kLongestShellFrameSeconds = 0.25f;
  static constexpr int kMostFramesPerAdvance = 256;

  /// Starts paused at the run's first frame. `options` gives the data directory.
  RunViewer(const RunRecord& run, const Options& options);
  RunViewer(const RunViewer&) = delete;
  RunViewer& operator=(const RunViewer&) = delete;
  ~RunViewer();

  /// Why the run cannot be watched (made by another version and playing otherwise on this one,
  /// damaged inputs); empty while it can. A run of another version that plays to its recorded
  /// end is watched as one of this game's: it is played through once as the viewer opens.
  const std::string& Refusal() const;
  const RunRecord& Run() const { return run_; }

  bool Paused() const { return paused_; }
  /// At the run's end, playing starts it again from its first frame.
  void TogglePause();
  float Speed() const { return kSpeeds[speed_]; }
  void Slower();
  void Faster();

  /// The frame shown: frames of the run played so far.
  uint32_t Frame() const;
  uint32_t Frames() const { return run_.end.frames; }
  /// Real seconds of the run up to frame `frame`.
  double SecondsAt(uint32_t frame) const;
  double TotalSeconds() const { return SecondsAt(Frames()); }
  /// The first frame that starts at or after `seconds` into the run.
  uint32_t FrameAt(double seconds) const;

  /// Shows frame `frame` (clamped to the run): forwards it plays on, backwards it plays a fresh
  /// game from the start. Clears a pending seek target.
  void SeekTo(uint32_t frame);
  void SeekBySeconds(double seconds);
  /// A seek bar being dragged: where it stands now, sought once let go (SeekToTarget).
  void SetSeekTarget(uint32_t frame);
  const std::optional<uint32_t>& SeekTarget() const { return target_; }
  void SeekToTarget();
  /// Fresh games built for seeks backwards so far (for tests and figures).
  int Restarts() const { return restarts_; }

  /// Plays on by `realSeconds` of the shell's time times the speed, unless paused; pauses at
  /// the end of the run or where it turns out to be damaged.
  void Advance(float realSeconds);

  ViewerCamera Camera() const { return camera_; }
  void NextCamera();
  FreeCamera& Free() { return free_; }
  const FreeCamera& Free() const { return free_; }

  /// How the run stands at the frame shown (at its end: how it ended).
  RunEnd Reached() { return replay_->Reached(); }
  /// The game being watched, at the frame shown; null when the run was refused before it began.
  engine::Engine* Shown();

 private:
  void Restart();
  void MeasureFrames();
  /// Lets in a run of another version only when it plays here to its recorded end.
  void CheckVersion();
  void HoldCamera(engine::Engine& engine) const;
  /// Puts the free camera where the view shown now stands.
  void StartFreeCamera();

  RunRecord run_;
  Options options_;
  std::unique_ptr<RunReplay> replay_;
  std::string refusal_;              ///< a run of another version that plays otherwise
  std::vector<double> frameStarts_;  ///< real seconds at each frame's start, and at the end
  bool paused_ = true;
  size_t speed_ = kNormalSpeed;
  double owed_ = 0;  ///< run seconds the shell's time has asked for and not yet played
  std::optional<uint32_t> target_;
  int restarts_ = 0;
  ViewerCamera camera_ = ViewerCamera::AsDriven;
  FreeCamera free_;
};

}  // namespace runner
