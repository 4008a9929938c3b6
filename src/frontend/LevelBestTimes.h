#pragma once
// The best time of each completed level under its button on the level grid ("Best 2:41"),
// for the stored mode, refreshed whenever the grid opens. Levels without a kept run show none.

#include <string>
#include <vector>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace game {

class LevelBestTimes : public engine::Declared<LevelBestTimes> {
 public:
  /// One label per level button, in level order.
  std::vector<engine::Handle<engine::Text>> bestTimeTexts;

  std::string_view ClassName() const override { return "LevelBestTimes"; }
  bool IsGameComponent() const override { return true; }
  void OnEnable() override;

  static constexpr engine::DumpField<LevelBestTimes> kFields[] = {
      engine::Field<&LevelBestTimes::bestTimeTexts>("bestTimeTexts")};
};

}  // namespace game
