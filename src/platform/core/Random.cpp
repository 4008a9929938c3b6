#include "platform/core/Random.h"

namespace engine {

void Random::Seed(uint64_t seed) {
  state_ = seed * 0x9E3779B97F4A7C15ull + 0xD1B54A32D192ED03ull;
  NextU32();
}

uint32_t Random::NextU32() {
  // splitmix64: small, fast and the same on every platform.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift keeps the draw uniform enough for game picks without modulo bias spikes.
  uint64_t pick = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<int64_t>(pick));
}

float Random::Range(float minInclusive, float maxExclusive) {
  float unit = static_cast<float>(NextU32() >> 8) / static_cast<float>(1u << 24);
  return minInclusive + (maxExclusive - minInclusive) * unit;
}

}  // namespace engine
