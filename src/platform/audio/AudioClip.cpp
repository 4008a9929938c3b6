#include "platform/audio/AudioClip.h"

#include <deque>

namespace engine {

const AudioClip* AudioClip::Named(std::string_view name, float seconds, ClipSound sound) {
  // A deque never moves its elements, so the pointers handed out stay valid.
  static std::deque<AudioClip> library;
  for (const AudioClip& clip : library)
    if (clip.name == name) return &clip;
  library.push_back(AudioClip{std::string(name), seconds, sound});
  return &library.back();
}

}  // namespace engine
