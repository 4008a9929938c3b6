#pragma once
// Every sound of the game made by our own code from the clip's name: clicks, the horn, doors,
// coins, checkpoints, fanfares, footsteps, the engine loop and little tunes for the radio and
// the menu. Mono floats in -1..1.

#include <string_view>
#include <vector>

namespace desktop {

/// Longest stretch synthesised; longer clips (music) repeat it.
inline constexpr float kLongestSynthSeconds = 12;

std::vector<float> SynthesizeClip(std::string_view name, float seconds, int sampleRate);

}  // namespace desktop
