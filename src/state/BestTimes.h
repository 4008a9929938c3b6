#pragma once
// The player's best completed play time of each level, as the runs kept beside the profile
// hold them. The front that keeps runs fills it (at start and after each new best); the
// completed screen and the level grid read it. Not a stored value: the runs are the record.

#include <array>
#include <optional>

#include "platform/engine/Engine.h"

namespace game {

class BestTimes {
 public:
  static constexpr int kModes = 2;
  static constexpr int kLevelsPerMode = 10;

  /// The engine's own table.
  static BestTimes& Of(engine::Engine& engine) { return engine.Instances().Shared<BestTimes>(); }

  /// Seconds of the best completed run of a level; nullopt when none is kept (or out of range).
  std::optional<float> Best(int mode, int level) const;
  /// A level's best from now on; out-of-range levels and negative or NaN times are ignored.
  void Set(int mode, int level, float seconds);

 private:
  std::array<std::optional<float>, kModes * kLevelsPerMode> seconds_{};
};

}  // namespace game
