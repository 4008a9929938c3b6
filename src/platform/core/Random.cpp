#include "platform/core/Random.h"

namespace engine {

namespace {

constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;

/// The splitmix64 finaliser: inputs one apart give unrelated outputs.
constexpr uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

/// Where the default seed's stream starts, as it always has: recorded runs of seed 1 (the golden
/// traces among them) play on unchanged.
constexpr uint64_t kSeedOneState = kGolden + 0xD1B54A32D192ED03ull;

}  // namespace

void Random::Seed(uint64_t seed) {
  // Every seed is mixed before it starts the generator, so neighbouring seeds give independent
  // streams instead of one stream shifted by a draw; the constant keeps seed 1 where it was.
  state_ = Mix(seed + kGolden) ^ Mix(1 + kGolden) ^ kSeedOneState;
  NextU32();
}

uint32_t Random::NextU32() {
  // splitmix64: small, fast and the same on every platform.
  return static_cast<uint32_t>(Mix(state_ += kGolden) >> 32);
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
