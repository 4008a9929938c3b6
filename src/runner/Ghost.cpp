#include "runner/Ghost.h"

#include "platform/engine/Engine.h"
#include "platform/vehicle/VehicleController.h"

namespace runner {

namespace {
/// A player's frame at 10 fps against a ghost recorded at 60 needs 6; more is a backlog.
constexpr int kMostFramesPerCatchUp = 12;

}  // namespace

// The ghost's engine keeps its own input state, steering scheme included: nothing of it reaches
// the player's.
Ghost::Ghost(const RunRecord& run, const Options& options) : replay_(run, options, nullptr) {
  if (replay_.Refusal().empty()) startTime_ = replay_.Session().GetEngine().Schedule().GameTime();
}

void Ghost::CatchUp(double gameSeconds) {
  if (!Refusal().empty()) return;
  engine::Engine& engine = replay_.Session().GetEngine();
  for (int i = 0;
       i < kMostFramesPerCatchUp && engine.Schedule().GameTime() - startTime_ < gameSeconds && replay_.Step(); ++i) {
  }
}

const engine::Object* Ghost::Bus() {
  if (!Refusal().empty()) return nullptr;
  if (const engine::VehicleController* kept = bus_.Get(); kept && kept->Running()) return &kept->GetObject();
  bus_.Reset();
  replay_.Session().GetEngine().Tree().VisitRunning([&](engine::Object& object) {
    if (!object.CompareTag("Player")) return true;
    auto* controller = object.GetComponent<engine::VehicleController>();
    if (controller && controller->Running()) bus_ = controller;
    return !bus_;
  });
  return bus_ ? &bus_->GetObject() : nullptr;
}

}  // namespace runner
