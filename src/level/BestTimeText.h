#pragma once
// The completed screen's line about the player's best time on this level: "New best: 2:41"
// when this run is the quickest yet (or the first), else "Best: 2:35, 0:06 behind". It is
// written as the screen opens, before this run is kept as the new best.

#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace game {

class BestTimeText : public engine::Behaviour {
 public:
  engine::Handle<engine::Text> bestTimeTxt;

  std::string_view ClassName() const override { return "BestTimeText"; }
  bool IsGameComponent() const override { return true; }
  void Describe(engine::FieldWriter& out) const override;
  void OnEnable() override;

  /// The line for a run of `playSeconds` against the best kept before it (times to the whole
  /// second, as the end screen shows them).
  static std::string Line(std::optional<float> best, float playSeconds);
};

}  // namespace game
