#pragma once
// The kept best run of the level being played, driven beside the player: a replay in an engine
// of its own, stepped after each of the player's frames until it has played as much game time
// as the player's level. It shares nothing with the player's engine (its own store in memory,
// no sound device, no trace), so it cannot touch a trigger, a coin or a stored value of the
// player's; the front ends draw its bus from its engine.

#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/engine/Engine.h"
#include "platform/vehicle/VehicleController.h"
#include "runner/RunReplay.h"

namespace runner {

class Ghost {
 public:
  Ghost(const RunRecord& run, const Options& options);

  /// Why this run cannot drive as a ghost; empty when it can.
  const std::string& Refusal() const { return replay_.Refusal(); }
  bool Finished() const { return replay_.Finished(); }
  /// Plays the ghost's frames until it has run `gameSeconds` since its level began (a few
  /// frames at most per call, so a long pause of the player's is caught up smoothly).
  void CatchUp(double gameSeconds);
  /// The ghost's bus (the running vehicle tagged "Player" of its engine), or nullptr. Found once
  /// and kept while it runs, so asking every frame costs no walk over the ghost's whole scene.
  const engine::Object* Bus();
  /// How the ghost's run stands (at its end: how it ended).
  RunEnd Reached() { return replay_.Reached(); }

 private:
  RunReplay replay_;
  double startTime_ = 0;
  engine::Handle<engine::VehicleController> bus_;
};

}  // namespace runner
