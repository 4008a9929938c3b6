#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The kind of sound a clip is; a front end synthesises each kind in its own way, so no front
/// end needs to know what the game calls its clips.
enum class ClipSound : uint8_t { Tick, Engine, Horn, Door, Footsteps, Coin, Chime, Fanfare, Lament, Tune, Typing };

/// What a sound is made of.
struct AudioClip {
  std::string name;
  float seconds = 1;  ///< length of one play
  ClipSound sound = ClipSound::Tick;
};

}  // namespace engine
