#pragma once
// Whether a recorded run plays on this build as it played when it was recorded. A run of this
// build's version does by construction. One of another version (every new build has a new
// one: see RunVersion) is played again headless to its end, at thousands of times real time:
// when it ends exactly as recorded (outcome, frames, play time, coins and the hash of the final
// state dump), this build plays it the same and it is as good as a run of its own; when it ends
// otherwise it would drive another course here, and it is never raced as a ghost or shown as
// the player's run.

#include <cstdint>
#include <functional>
#include <string>

#include "runner/Options.h"
#include "runner/RunFile.h"

namespace runner {

struct RunCheck {
  bool plays = false;     ///< the run plays here as it was recorded
  bool replayed = false;  ///< it was of another version, played again to find out
  std::string otherwise;  ///< where it does not play: what differs, or why it could not be played
};

/// Checks `run` against a game of version `version` (RunVersion of the data; a test's own).
RunCheck CheckRun(const RunRecord& run, uint64_t version, const Options& options);

/// How the keeper of runs asks: CheckRun with the game's version and options bound.
using RunChecker = std::function<RunCheck(const RunRecord&)>;

}  // namespace runner
