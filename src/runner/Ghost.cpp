#include "runner/Ghost.h"

#include "platform/vehicle/VehicleController.h"

namespace runner {

namespace {
/// A player's frame at 10 fps against a ghost recorded at 60 needs 6; more is a backlog.
constexpr int kMostFramesPerCatchUp = 12;

/// The steering scheme is still one for the whole process: the ghost's level sets it from the
/// ghost's stored values, so the player's is put back after every step of the ghost.
class KeepPlayersScheme {
 public:
  KeepPlayersScheme() : scheme_(engine::VehicleController::GlobalScheme()) {}
  ~KeepPlayersScheme() { engine::VehicleController::SetGlobalScheme(scheme_); }
  KeepPlayersScheme(const KeepPlayersScheme&) = delete;
  KeepPlayersScheme& operator=(const KeepPlayersScheme&) = delete;

 private:
  engine::ControlScheme scheme_;
};

RunReplay MakeReplay(const RunRecord& run, const Options& options) {
  KeepPlayersScheme keep;
  return RunReplay(run, options, nullptr);
}
}  // namespace

Ghost::Ghost(const RunRecord& run, const Options& options) : replay_(MakeReplay(run, options)) {
  if (replay_.Refusal().empty()) startTime_ = replay_.Session().GetEngine().GameTime();
}

void Ghost::CatchUp(double gameSeconds) {
  if (!Refusal().empty()) return;
  KeepPlayersScheme keep;
  engine::Engine& engine = replay_.Session().GetEngine();
  for (int i = 0; i < kMostFramesPerCatchUp && engine.GameTime() - startTime_ < gameSeconds && replay_.Step(); ++i) {
  }
}

const engine::Object* Ghost::Bus() {
  if (!Refusal().empty()) return nullptr;
  const engine::Object* bus = nullptr;
  replay_.Session().GetEngine().VisitRunning([&](engine::Object& object) {
    if (!object.CompareTag("Player")) return true;
    auto* controller = object.GetComponent<engine::VehicleController>();
    if (controller && controller->Running()) bus = &object;
    return bus == nullptr;
  });
  return bus;
}

}  // namespace runner
