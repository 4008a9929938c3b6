#pragma once
// What the authored clip names sound like: each name the scenes use stands for one of the kinds
// of sound a front end synthesises.

#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"

namespace content {

/// The kind of sound a clip name stands for; a tick for an unknown name.
engine::ClipSound SoundFor(std::string_view clip);
/// The engine's one clip of this name, of the kind its name stands for.
const engine::AudioClip* ClipNamed(engine::Engine& engine, std::string_view clip, float seconds);

}  // namespace content
