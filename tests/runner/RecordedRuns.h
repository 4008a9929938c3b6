#pragma once
// Runs of the built-in player recorded for the tests of replaying and watching them.

#include <optional>
#include <string>

#include "platform/store/PlayerPrefs.h"
#include "runner/Autoplay.h"
#include "runner/GameSession.h"
#include "runner/RunRecorder.h"
#include "runner/RunVersion.h"
#include "runner/StateDump.h"

namespace runner {

inline Options ReplayOptions() {
  Options options;
  options.memoryStore = true;
  options.dataDir = BUS_GAME_DATA_DIR;
  return options;
}

struct Recorded {
  std::optional<RunRecord> run;
  std::string finalDump;
};

/// The built-in player's run of one level, played from the menu on a profile with it open.
inline Recorded RecordLevel(int mode, int level) {
  GameSession session(ReplayOptions(), nullptr);
  session.GetEngine().Prefs().SetIntQuietly(mode == 0 ? "UnlockedLevel0" : "UnlockedLevel1", level + 1);
  RunRecorder recorder(session.GetEngine(), 77, 1);
  Recorded recorded;
  recorder.SetFinishedListener([&](const RunRecord& run) {
    recorded.run = run;
    recorded.finalDump = DumpState(session.GetEngine()).dump();
  });
  session.GetEngine().Tree().LoadSceneNow("MainMenu");
  PlayLevel(session, {mode, level, 0}, 1.0f / 60, nullptr);
  return recorded;
}

/// The run as this build would have stamped it, so that the version check lets it in.
inline RunRecord Stamped(RunRecord run) {
  run.start.version = RunVersion(BUS_GAME_DATA_DIR);
  return run;
}

}  // namespace runner
