#pragma once
// The run the completed screen shows, as the front that keeps runs offers it for sharing: the
// front fills the offer (after each finished run), the screen's share button takes it up. Not
// a stored value: the run to share is the one just played.

#include <functional>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/os/FileSharing.h"

namespace game {

class RunShare {
 public:
  /// Hands the run just finished to the front end's sharing, which tells `told` what became of
  /// it; false when there is no run to share.
  using Offer = std::function<bool(engine::FileSharing::Told told)>;

  /// The engine's own.
  static RunShare& Of(engine::Engine& engine) { return engine.Instances().Shared<RunShare>(); }

  void SetOffer(Offer offer) { offer_ = std::move(offer); }
  bool Share(engine::FileSharing::Told told) const { return offer_ && offer_(std::move(told)); }

 private:
  Offer offer_;
};

}  // namespace game
