#include "runner/RunCheck.h"

#include "runner/RunReplay.h"

namespace runner {

RunCheck CheckRun(const RunRecord& run, uint64_t version, const Options& options) {
  if (run.start.version == version) return {.plays = true, .replayed = false, .otherwise = {}};
  RunCheck check{.plays = false, .replayed = true, .otherwise = {}};
  RunReplay replay(run, options, nullptr, ReplayOf::AnyVersion);
  replay.PlayToEnd();
  if (!replay.Refusal().empty()) {
    check.otherwise = replay.Refusal();
    return check;
  }
  for (const std::string& difference : CompareEnds(run.end, replay.Reached()))
    check.otherwise += (check.otherwise.empty() ? "" : "; ") + difference;
  check.plays = check.otherwise.empty();
  return check;
}

}  // namespace runner
