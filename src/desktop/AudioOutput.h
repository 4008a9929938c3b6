#pragma once
// The sound device: the mixer's stream queued a little ahead of real time. With no device the
// dummy driver takes the stream and the game plays on in silence.

#include <SDL.h>

#include <string>
#include <vector>

#include "render/Mixer.h"

namespace desktop {

class AudioOutput {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr float kAheadSeconds = 0.08f;

  AudioOutput() : mixer_(kSampleRate) { buffer_.reserve(kSampleRate / 4); }
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput();

  /// Opens the default device, else the dummy driver; false when neither opens (then silent).
  bool Open();
  const std::string& DriverName() const { return driver_; }
  /// Mixes what is playing and keeps the device fed.
  void Update(const engine::Engine& engine, float realSeconds);
  render::Mixer& GetMixer() { return mixer_; }

 private:
  bool OpenDevice();

  render::Mixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  std::string driver_;
  std::vector<float> buffer_;
  std::string lastScene_;
};

}  // namespace desktop
