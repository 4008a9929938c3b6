#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/ads/AdsService.h"
#include "platform/physics/Physics.h"
#include "platform/store/PlayerPrefs.h"

namespace engine {

Engine::Engine(EngineSettings settings)
    : Services(tree_, settings), schedule_(ObserverSlot()), tree_(*this, schedule_, ObserverSlot(), *this) {
  tree_.SetTransformWatcher(&GetPhysics());
}

Engine::~Engine() {
  // Sequences first: a sequence's frame may hold what the objects own.
  schedule_.Clear();
  tree_.Clear();
}

void Engine::Frame(float realSeconds) {
  if (FrameTap* tap = Tap()) tap->BeforeFrame(realSeconds);
  // A NaN frame would poison the clock for the rest of the run.
  float real = realSeconds > 0 ? std::min(realSeconds, Time::kMaxFrameSeconds) : 0.0f;
  schedule_.BeginFrame(real);

  schedule_.RunPendingStarts();
  schedule_.AdvanceGameTime();
  RunPhysicsSteps();

  Ads().Tick(real);
  schedule_.RunUpdates();
  schedule_.RunDueSequences();
  schedule_.RunDueCalls();
  schedule_.RunLateUpdates();
  if (renderHook_) renderHook_();
  tree_.EndOfFrame();
  GetInput().EndFrame();
  if (FrameTap* tap = Tap()) tap->AfterFrame();
}

void Engine::RunPhysicsSteps() {
  while (schedule_.BeginPhysicsStep()) {
    schedule_.RunFixedUpdates();
    GetPhysics().Step(Time::kFixedDeltaTime);
    schedule_.EndPhysicsStep();
  }
}

// A scene load is a moment the player expects to be saved at.
void Engine::OnSceneBuilding() { Prefs().Sync(); }

void Engine::OnSceneActivating(const std::string& name) {
  if (FrameTap* tap = Tap()) tap->OnSceneActivating(name);
}

}  // namespace engine
