#pragma once
// Every sound made by our own code from the kind of sound the clip is: ticks, a horn, doors,
// coins, chimes, fanfares, footsteps, an engine loop and little tunes. Mono floats in -1..1.

#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace render {

/// Longest stretch synthesised; longer clips (music) repeat it.
inline constexpr float kLongestSynthSeconds = 12;

std::vector<float> SynthesizeClip(const engine::AudioClip& clip, int sampleRate);

}  // namespace render
