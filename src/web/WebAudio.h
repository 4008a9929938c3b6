#pragma once
// The browser's sound device: the mixed stream handed to Web Audio in short buffers, each
// starting where the last ends. Browsers let a page sound only after the player's first touch or
// key; until then the device cannot sound and the stream is dropped.

#include "render/AudioOutput.h"

namespace web {

class WebAudio : public render::AudioDevice {
 public:
  /// Seconds of sound kept queued ahead of the audio clock.
  static constexpr float kAheadSeconds = 0.1f;

  std::optional<size_t> QueuedSamples() const override;
  void Queue(const float* samples, size_t count) override;
};

}  // namespace web
