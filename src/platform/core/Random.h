#pragma once
#include <cstdint>

namespace engine {

/// Seeded source of the game's random draws: the same seed gives the same game.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxExclusive).
  float Range(float minInclusive, float maxExclusive);
  /// The whole generator, to continue another engine's sequence exactly.
  uint64_t State() const { return state_; }
  void SetState(uint64_t state) { state_ = state; }

 private:
  uint64_t state_ = 0;
};

}  // namespace engine
