#include "runner/RunRecorder.h"

#include <algorithm>

#include "level/LevelControlling.h"
#include "platform/ads/AdsService.h"
#include "platform/store/IntStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "runner/StateDump.h"
#include "state/PlayerPrefsHandler.h"
#include "state/UiObjectController.h"

namespace runner {

namespace {

/// Room for a five-minute level at 60 frames a second with every frame changing: no growth
/// (and so no allocation) in the steady frame of any level the built-in player plays.
constexpr size_t kReservedInputBytes = 256 * 1024;
constexpr size_t kReservedPresses = 64;

bool Shown(const engine::Handle<engine::Object>& panel) {
  const engine::Object* object = panel.Get();
  return object && object->ActiveInHierarchy();
}

}  // namespace

int32_t CoinsSinceStart(engine::Engine& engine, const RunStart& start) {
  int64_t before = 0;
  for (const auto& [key, value] : start.store)
    if (key == game::PlayerPrefsHandler::coins) before = value;
  // A stored balance may sit anywhere in the 32-bit range: the difference is taken in 64 bits.
  int64_t now = game::PlayerPrefsHandler(engine.Prefs()).CoinsEarned();
  return static_cast<int32_t>(std::clamp<int64_t>(now - before, INT32_MIN, INT32_MAX));
}

float PlaySeconds(engine::Engine& engine) {
  auto* level = game::SceneSlot<game::LevelControlling>(engine).Get();
  return level ? level->total_time_play : 0;
}

uint64_t StateHash(engine::Engine& engine) {
  std::string dump = DumpState(engine).dump();
  return HashBytes(dump.data(), dump.size());
}

RunOutcome EndScreenOutcome(engine::Engine& engine) {
  // The slot as the game left it: a lookup that fills an empty slot would change the game.
  game::UiObjectController* ui = game::SceneSlot<game::UiObjectController>(engine).Get();
  if (!ui) return RunOutcome::Unfinished;
  if (Shown(ui->levelCompletePanel)) return RunOutcome::Completed;
  if (Shown(ui->levelFailPanel)) return RunOutcome::Failed;
  if (Shown(ui->timeUpPanel)) return RunOutcome::TimeUp;
  return RunOutcome::Unfinished;
}

uint32_t ButtonPlace(const engine::Engine& engine, const engine::Component& button) {
  uint32_t place = 0;
  uint32_t found = UINT32_MAX;
  engine.Tree().VisitAll([&](engine::Object& object) {
    for (const auto& component : object.Components()) {
      if (!dynamic_cast<const engine::Button*>(component.get())) continue;
      if (component.get() == &button) found = place;
      ++place;
    }
  });
  return found;
}

engine::Button* ButtonAtPlace(const engine::Engine& engine, uint32_t place) {
  uint32_t at = 0;
  engine::Button* found = nullptr;
  engine.Tree().VisitAll([&](engine::Object& object) {
    for (const auto& component : object.Components())
      if (auto* button = dynamic_cast<engine::Button*>(component.get())) {
        if (at == place) found = button;
        ++at;
      }
  });
  return found;
}

RunRecorder::RunRecorder(engine::Engine& engine, uint64_t version, uint64_t seed)
    : engine_(engine), version_(version), seed_(seed) {
  pending_.presses.reserve(kReservedPresses);
  engine_.SetFrameTap(this);
  engine_.Ads().SetFinishListener([this](bool completed) {
    // A video that runs out inside a frame ends the same way in the replay; only the player's
    // own closing of it is an input.
    if (recording_ && !inFrame_) pending_.rewardedFinish = completed;
  });
}

RunRecorder::~RunRecorder() {
  engine_.Ads().SetFinishListener(nullptr);
  if (engine_.Tap() == this) engine_.SetFrameTap(nullptr);
}

void RunRecorder::OnSceneActivating(std::string_view name) {
  recording_ = false;  // a run left for another scene (restart, home) is no run to keep
  if (name == kLevelScene) Start();
}

void RunRecorder::Start() {
  run_.inputs.clear();
  run_.inputs.reserve(kReservedInputBytes);
  run_.end = {};
  RunStart& start = run_.start;
  game::PlayerPrefsHandler prefs(engine_.Prefs());
  start.version = version_;
  start.seed = seed_;
  start.mode = std::clamp(prefs.SelectedMode(), 0, 1);
  start.level = std::clamp(prefs.SelectedLevel(), 0, 9);
  start.vehicle = std::max(0, engine_.Prefs().GetInt(game::PlayerPrefsHandler::selectedVehicle, 0));
  start.clock = engine_.Schedule().GetTime();
  start.randomState = engine_.GetRandom().State();
  start.ads = engine_.Ads().TakeSnapshot();
  start.viaMenu = !engine_.Tree().KeptRoots().empty();
  start.store = engine_.Prefs().Store().Entries();
  encoder_.emplace(run_.inputs);
  pending_.presses.clear();
  pending_.rewardedFinish = -1;
  frame_ = 0;
  startedInThisFrame_ = inFrame_;
  recording_ = true;
  if (started_) started_(start);
}

void RunRecorder::BeforeFrame(float realSeconds) {
  inFrame_ = true;
  if (!recording_) return;
  encoder_->Add(frame_, InputState::Read(engine_.GetInput(), realSeconds), pending_);
  pending_.presses.clear();
  pending_.rewardedFinish = -1;
}

void RunRecorder::AfterFrame() {
  inFrame_ = false;
  if (!recording_) return;
  if (startedInThisFrame_) {
    startedInThisFrame_ = false;  // the level came in at this frame's end: its first frame is the next
    return;
  }
  ++frame_;
  if (frameEnded_) frameEnded_();
  if (RunOutcome outcome = EndScreenOutcome(engine_); outcome != RunOutcome::Unfinished) Finish(outcome);
}

void RunRecorder::OnPress(const engine::Component& button, engine::PressKind kind) {
  if (!recording_ || inFrame_) return;
  pending_.presses.push_back({kind, ButtonPlace(engine_, button)});
}

void RunRecorder::Finish(RunOutcome outcome) {
  recording_ = false;
  RunEnd& end = run_.end;
  end.outcome = outcome;
  end.frames = frame_;
  end.playSeconds = PlaySeconds(engine_);
  end.coins = CoinsSinceStart(engine_, run_.start);
  end.stateHash = StateHash(engine_);
  if (finished_) finished_(run_);
}

}  // namespace runner
