#pragma once

#include <string>
#include <string_view>

namespace engine {

/// What a sound is made of. The desktop synthesises each clip from its name at start-up.
struct AudioClip {
  std::string name;
  float seconds = 1;  ///< length of one play

  /// The one clip of this name, made on first use and kept for the life of the program.
  static const AudioClip* Named(std::string_view name, float seconds = 1);
};

}  // namespace engine
