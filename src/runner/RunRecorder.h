#pragma once
// Records every level run of an engine, from the level's first frame to its end screen, into
// a RunRecord: what the level started from and the player's inputs frame by frame. It listens
// on the engine's frame tap, so every front (desktop, browser, scripts, the built-in player)
// is recorded the same way. The steady frame allocates nothing: the input buffer is reserved
// for a long level up front.

#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "runner/RunFile.h"
#include "runner/RunInputs.h"

namespace runner {

/// The scene a run is played in.
inline constexpr std::string_view kLevelScene = "GamePlay 1";

/// How the running level has ended, as its end screen shows (Unfinished while none shows).
RunOutcome EndScreenOutcome(engine::Engine& engine);

/// Coins earned since the run started.
int32_t CoinsSinceStart(engine::Engine& engine, const RunStart& start);
/// The running level's play-time count (0 without a level).
float PlaySeconds(engine::Engine& engine);
/// The hash of the game's state dump now.
uint64_t StateHash(engine::Engine& engine);

/// A button's place among all the scene's buttons in tree order, and the button at a place
/// (nullptr when there is none): how a recorded press names its button.
uint32_t ButtonPlace(const engine::Engine& engine, const engine::Component& button);
engine::Button* ButtonAtPlace(const engine::Engine& engine, uint32_t place);

class RunRecorder : public engine::FrameTap {
 public:
  /// Starts listening on `engine`'s frames; `version` goes into every run.
  RunRecorder(engine::Engine& engine, uint64_t version, uint64_t seed);
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;
  ~RunRecorder() override;

  /// Called with each run as its end screen shows; runs left before their end are dropped.
  void SetFinishedListener(std::function<void(const RunRecord&)> listener) { finished_ = std::move(listener); }
  bool Recording() const { return recording_; }
  /// Called as a run starts (its scene coming in) and after each of its frames.
  void SetStartedListener(std::function<void(const RunStart&)> listener) { started_ = std::move(listener); }
  void SetFrameListener(std::function<void()> listener) { frameEnded_ = std::move(listener); }

  void BeforeFrame(float realSeconds) override;
  void AfterFrame() override;
  void OnSceneActivating(std::string_view name) override;
  void OnPress(const engine::Component& button, engine::PressKind kind) override;

 private:
  void Start();
  void Finish(RunOutcome outcome);

  engine::Engine& engine_;
  uint64_t version_;
  uint64_t seed_;
  std::function<void(const RunRecord&)> finished_;
  std::function<void(const RunStart&)> started_;
  std::function<void()> frameEnded_;
  bool recording_ = false;
  bool inFrame_ = false;
  bool startedInThisFrame_ = false;
  RunRecord run_;
  std::optional<InputEncoder> encoder_;  ///< writes into run_.inputs
  FrameExtras pending_;
  uint32_t frame_ = 0;
};

}  // namespace runner
