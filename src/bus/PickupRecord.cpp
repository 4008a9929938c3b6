#include "bus/PickupRecord.h"

namespace game {

bool PickupRecord::FirstCollection(engine::Object& pickup) {
  for (const auto& collected : collected_)
    if (collected.Is(&pickup)) return false;
  collected_[next_] = &pickup;
  next_ = (next_ + 1) % collected_.size();
  return true;
}

}  // namespace game
