#pragma once
// The game's sound in the browser: the desktop's mixer and synthesised clips, its stream handed
// to Web Audio a little ahead of real time. Browsers let a page sound only after the player's
// first touch or key; until then the stream is mixed and dropped, so the game's timing is the
// same either way.

#include <vector>

#include "render/Mixer.h"

namespace web {

class WebAudio {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr float kAheadSeconds = 0.1f;

  WebAudio() : mixer_(kSampleRate) { buffer_.reserve(kSampleRate / 4); }
  /// Mixes what is playing and keeps the browser's queue fed.
  void Update(const engine::Engine& engine, float realSeconds);

 private:
  render::Mixer mixer_;
  std::vector<float> buffer_;
  std::string lastScene_;
};

}  // namespace web
