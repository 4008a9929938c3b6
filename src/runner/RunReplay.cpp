/*
 * Rebuilds a recorded run in a headless session, feeds it the decoded inputs frame by frame and
 * compares where it ends with what was recorded. The RunReplay constructor brings the session up
 * to the level, with ReplayTap putting the clock, random state, adverts and stored values back as
 * that scene comes in. Step then plays one frame per call, and a failure is kept as text in
 * refusal_, which stops further steps. RunReplayCheck takes the whole path from file to exit code.
 */
#include "runner/RunReplay.h"

#include <cstdio>
#include <ostream>

#include "platform/ads/AdsService.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "runner/Autoplay.h"
#include "runner/RunFile.h"
#include "runner/RunKeeper.h"
#include "runner/RunRecorder.h"
#include "runner/RunVersion.h"

namespace runner {

/// Puts the replay's engine where the run's was as the level scene comes in, after the scene
/// before it (the menu) is gone and before any hook of the level has run.
class ReplayTap : public engine::FrameTap {
 public:
  ReplayTap(engine::Engine& engine, const RunStart& start, engine::Observer& trace)
      : engine_(engine), start_(start), trace_(trace) {}
  bool Started() const { return started_; }

  void OnSceneActivating(std::string_view name) override {
    // Only the first arrival of the level scene restores anything; a later one would set the clock
    // and random state back in mid-run.
    if (started_ || name != kLevelScene) return;
    started_ = true;
    engine_.Schedule().RestoreClock(start_.clock);
    engine_.GetRandom().SetState(start_.randomState);
    engine_.Ads().Restore(start_.ads);
    // The constructor has already written these values, but the menu's frame may have changed them
    // since. Keys the run did not store are left as they are.
    for (const auto& [key, value] : start_.store) engine_.Prefs().SetIntQuietly(key, value);
    engine_.SetObserver(&trace_);
  }

 private:
  engine::Engine& engine_;
  const RunStart& start_;
  engine::Observer& trace_;
  bool started_ = false;
};

namespace {

constexpr float kMenuFrameSeconds = 1.0f / 60;
/// Far beyond any run file; a larger file is not read into memory.
constexpr std::uintmax_t kMaxRunFileBytes = 32u << 20;

void Press(engine::Button& button, engine::PressKind kind) {
  switch (kind) {
    case engine::PressKind::Click:
      return button.Click();
    case engine::PressKind::Down:
      return button.PointerDown();
    case engine::PressKind::Up:
      return button.PointerUp();
  }
}

// Zero comes out as +0, and the longest text, -2147483648, takes 12 of the 16 bytes with its
// terminator.
std::string Signed(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%+d", static_cast<int>(value));
  return text;
}

}  // namespace

// decoder_ gets the bytes of the member run_, not of the caller's run, so run_ has to stay
// declared before it. After a version refusal session_ is still null, and Session() must not be
// called.
RunReplay::RunReplay(const RunRecord& run, const Options& options, std::ostream* traceOut, ReplayOf versions)
    : run_(run), decoder_(run_.inputs.data(), run_.inputs.size()) {
  if (versions == ReplayOf::ThisVersion) {
    if (const uint64_t ours = RunVersion(options.dataDir); run_.start.version != ours) {
      refusal_ = AnotherVersion(run_.start.version, ours);
      return;
    }
  }
  Options replay = options;
  replay.headless = true;
  replay.memoryStore = true;
  replay.profilePath.clear();
  replay.seed = run_.start.seed;
  session_ = std::make_unique<GameSession>(replay, traceOut);
  if (!session_->SetupError().empty()) {
    refusal_ = session_->SetupError();
    return;
  }
  engine::Engine& engine = session_->GetEngine();
  tap_ = std::make_unique<ReplayTap>(engine, run_.start, session_->Trace());
  // Has to be in place before the level loads: the tap does its restoring from OnSceneActivating,
  // and Started() stays false without that call.
  engine.SetFrameTap(tap_.get());
  // What happens before the level's first frame is set-up, not the run: it is not traced.
  engine.SetObserver(nullptr);
  for (const auto& [key, value] : run_.start.store) engine.Prefs().SetIntQuietly(key, value);
  // The recorder sets viaMenu when the tree held kept roots, so such a run goes through the first
  // scene for one frame. That frame is not counted in frame_.
  if (run_.start.viaMenu && engine.Tree().LoadSceneNow(GameSession::kFirstScene)) engine.Frame(kMenuFrameSeconds);
  engine.Tree().LoadSceneNow(kLevelScene);
  if (!tap_->Started()) refusal_ = "the level's scene did not load";
}

RunReplay::~RunReplay() = default;

bool RunReplay::Step() {
  if (Finished()) return false;
  engine::Engine& engine = session_->GetEngine();
  if (!decoder_.Frame(frame_, state_, extras_)) {
    refusal_ = "the run's inputs are damaged at frame " + std::to_string(frame_);
    return false;
  }
  state_.Apply(engine.GetInput());
  // The recorder collects presses between frames and stores them with the next one, so they go in
  // before Frame. Each place is looked up right before its press, because an earlier press may
  // have changed which buttons the tree holds.
  for (const ButtonPress& press : extras_.presses) {
    engine::Button* button = ButtonAtPlace(engine, press.button);
    if (!button) {
      refusal_ = "the run presses a button the level does not have (frame " + std::to_string(frame_) + ")";
      return false;
    }
    Press(*button, press.kind);
  }
  // -1 means the player closed no advert before this frame; 0 and 1 carry the completed flag.
  if (extras_.rewardedFinish >= 0) engine.Ads().FinishRewarded(extras_.rewardedFinish != 0);
  if (beforeFrame_) beforeFrame_(engine);
  engine.Frame(state_.frameSeconds);
  ++frame_;
  return true;
}

void RunReplay::PlayToEnd() {
  while (Step()) {
  }
}

RunEnd RunReplay::Reached() {
  RunEnd end;
  if (!session_ || !tap_ || !tap_->Started()) return end;
  engine::Engine& engine = session_->GetEngine();
  end.outcome = EndScreenOutcome(engine);
  end.frames = frame_;
  end.playSeconds = PlaySeconds(engine);
  end.coins = CoinsSinceStart(engine, run_.start);
  end.stateHash = StateHash(engine);
  return end;
}

std::vector<std::string> CompareEnds(const RunEnd& recorded, const RunEnd& replayed) {
  std::vector<std::string> differences;
  auto differ = [&](std::string_view what, const std::string& a, const std::string& b) {
    if (a != b) differences.push_back(std::string(what) + ": recorded " + a + ", replayed " + b);
  };
  differ("outcome", std::string(RunOutcomeName(recorded.outcome)), std::string(RunOutcomeName(replayed.outcome)));
  differ("frames", std::to_string(recorded.frames), std::to_string(replayed.frames));
  differ("play time", RunTimeText(recorded.playSeconds), RunTimeText(replayed.playSeconds));
  // Times that print alike may still differ as floats. This entry is added only while the list is
  // empty, so it is left out when the outcome or frames already differ.
  if (recorded.playSeconds != replayed.playSeconds && differences.empty())
    differences.push_back("play time: differs in its last digits");
  differ("coins", Signed(recorded.coins), Signed(replayed.coins));
  differ("final state", VersionText(recorded.stateHash), VersionText(replayed.stateHash));
  return differences;
}

DecodedRun ReadRunFile(const std::string& file) {
  std::optional<std::vector<uint8_t>> bytes = ReadSmallFile(file, kMaxRunFileBytes);
  if (!bytes) return {std::nullopt, "cannot read the run's file"};
  return DecodeRun(*bytes);
}

int RunReplayCheck(const Options& options, std::ostream& out, std::ostream& err) {
  const std::string& file = options.replayFile;
  DecodedRun decoded = ReadRunFile(file);
  if (!decoded.run) {
    err << "bus-game: " << file << ": " << decoded.error << '\n';
    return 1;
  }
  const RunRecord& run = *decoded.run;
  out << "level: " << LevelLabel(run.start.mode, run.start.level) << ", vehicle " << run.start.vehicle << '\n'
      << "outcome: " << RunOutcomeName(run.end.outcome) << '\n'
      << "play time: " << RunTimeText(run.end.playSeconds) << '\n'
      << "coins: " << Signed(run.end.coins) << '\n';
  // A run of an earlier build is checked the same way: it counts when it plays to its end here.
  const uint64_t ours = RunVersion(options.dataDir);
  const bool another = run.start.version != ours;
  if (another) out << "version: " << AnotherVersion(run.start.version, ours) << '\n';
  RunReplay replay(run, options, options.traceFilter.empty() ? nullptr : &out, ReplayOf::AnyVersion);
  replay.PlayToEnd();
  if (!replay.Refusal().empty()) {
    // Flushed so that the report comes before the error when both streams share a terminal.
    out.flush();
    err << "bus-game: " << file << ": " << replay.Refusal() << '\n';
    return 1;
  }
  // Without a refusal the replay has stepped exactly run.end.frames times, so the frame counts
  // agree here and a difference lies in the other values.
  std::vector<std::string> differences = CompareEnds(run.end, replay.Reached());
  if (differences.empty()) {
    out << "replay: reaches the recorded end" << (another ? ": it plays the same on this version\n" : "\n");
    return 0;
  }
  out.flush();
  err << "bus-game: " << file << ": the replay does not reach the recorded end"
      << (another ? ": the run plays otherwise on this version of the game\n" : "\n");
  for (const std::string& difference : differences) err << "  " << difference << '\n';
  return 1;
}

}  // namespace runner
