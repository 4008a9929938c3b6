#pragma once
// The game's sound on its way to the shell's device: the mixer's stream, kept a little ahead of
// the device's clock. Where the device cannot sound (none opened, or a page before the player's
// first touch or key) the stream is mixed and dropped, so the game's timing is the same either way.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "render/Mixer.h"

namespace render {

/// The shell's sound device: mono samples at AudioOutput::kSampleRate.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Samples queued and not yet heard; nullopt while the device cannot sound.
  virtual std::optional<size_t> QueuedSamples() const = 0;
  virtual void Queue(const float* samples, size_t count) = 0;
};

class AudioOutput {
 public:
  static constexpr int kSampleRate = 48000;

  /// `aheadSeconds`: how much sound is kept queued ahead of what the device plays.
  AudioOutput(AudioDevice& device, float aheadSeconds);
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  /// Mixes what is playing and keeps the device fed.
  void Update(const engine::Engine& engine, float realSeconds);
  Mixer& GetMixer() { return mixer_; }
  /// The game heard jumped: its sounds are taken up where they stand (Mixer::Rejoin).
  void Rejoin() { mixer_.Rejoin(); }

 private:
  AudioDevice& device_;
  float aheadSeconds_;
  Mixer mixer_;
  std::vector<float> buffer_;
  std::string lastScene_;
};

}  // namespace render
