#pragma once
// Plays a recorded run again in an engine of its own: the same scenes, the clock, random draws,
// stored values and advert service as the run started from, then the recorded inputs frame by
// frame. A run of another version is refused before it is played, unless it is being played to
// find out whether it plays the same here (RunCheck); a replay that does not end as the run
// ended says where they part.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "runner/GameSession.h"
#include "runner/RunFile.h"
#include "runner/RunInputs.h"

namespace runner {

class ReplayTap;

/// Which runs a replay plays: only this version's, or any (to check one of another version).
enum class ReplayOf : uint8_t { ThisVersion, AnyVersion };

/// One run being replayed, frame by frame (watching, seeking) or to its end (checking).
class RunReplay {
 public:
  /// `options` gives the data directory and the trace filter; `traceOut` gets the replay's trace
  /// from the level's first frame on (nullptr: none).
  RunReplay(const RunRecord& run, const Options& options, std::ostream* traceOut,
            ReplayOf versions = ReplayOf::ThisVersion);
  RunReplay(const RunReplay&) = delete;
  RunReplay& operator=(const RunReplay&) = delete;
  ~RunReplay();

  /// Why the run cannot be replayed here (another version, a broken file); empty when it can.
  const std::string& Refusal() const { return refusal_; }
  /// Frames played so far, out of the run's.
  uint32_t Frame() const { return frame_; }
  uint32_t Frames() const { return run_.end.frames; }
  bool Finished() const { return !refusal_.empty() || frame_ >= run_.end.frames; }
  /// Plays the next recorded frame; false once finished.
  bool Step();
  /// Plays every frame left.
  void PlayToEnd();
  /// How the replay stands now (at its end: how it ended).
  RunEnd Reached();
  GameSession& Session() { return *session_; }
  /// Called in each frame after the run's inputs went in and before the frame plays (a viewer
  /// holding its choice of camera against the run's own presses).
  void SetBeforeFrame(std::function<void(engine::Engine&)> hook) { beforeFrame_ = std::move(hook); }

 private:
  RunRecord run_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<ReplayTap> tap_;
  InputDecoder decoder_;
  InputState state_;
  FrameExtras extras_;
  uint32_t frame_ = 0;
  std::string refusal_;
  std::function<void(engine::Engine&)> beforeFrame_;
};

/// The run in a file; a file that cannot be read or holds no run gives the reason.
DecodedRun ReadRunFile(const std::string& file);

/// What a check of a run found: empty when the replay ended as the run did, else each
/// difference ("outcome: recorded completed, replayed failed").
std::vector<std::string> CompareEnds(const RunEnd& recorded, const RunEnd& replayed);

/// `--headless --replay FILE`: prints the run's outcome, play time and coins, and whether its
/// replay reaches them; 0 when it does, 1 when the run is refused or ends otherwise.
int RunReplayCheck(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace runner
