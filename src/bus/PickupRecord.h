#pragma once
// The pickups (coin boxes, checkpoints) the bus touched lately, so that each pays once while it
// lingers on screen. A pickup switches itself off a second after it is collected, so a small
// ring of the latest is enough and never allocates.

#include <array>
#include <cstddef>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace game {

class PickupRecord {
 public:
  static constexpr size_t kCapacity = 32;

  /// True the first time `pickup` is seen, which is then remembered; false when it has paid.
  bool FirstCollection(engine::Object& pickup);

 private:
  std::array<engine::Handle<engine::Object>, kCapacity> collected_{};
  size_t next_ = 0;
};

}  // namespace game
