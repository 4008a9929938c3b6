#pragma once
// The completed screen's line about the player's best time on this level: "New best: 2:41"
// when this run is the quickest yet (or the first), else "Best: 2:35, 0:06 behind". It is
// written as the screen opens, before this run is kept as the new best.

#include <optional>
#include <string>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace game {

class BestTimeText : public engine::Declared<BestTimeText> {
 public:
  engine::Handle<engine::Text> bestTimeTxt;

  std::string_view ClassName() const override { return "BestTimeText"; }
  bool IsGameComponent() const override { return true; }
  void OnEnable() override;

  /// The line for a run of `playSeconds` against the best kept before it (times to the whole
  /// second, as the end screen shows them).
  static std::string Line(std::optional<float> best, float playSeconds);

  static constexpr engine::DumpField<BestTimeText> kFields[] = {
      engine::Field<&BestTimeText::bestTimeTxt>("bestTimeTxt")};
};

}  // namespace game
