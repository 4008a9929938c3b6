#pragma once
// The desktop's sound device: the default one, else SDL's dummy driver, which takes the stream
// in silence at the same pace.

#include <SDL.h>

#include <string>

#include "render/AudioOutput.h"

namespace desktop {

class SdlAudio : public render::AudioDevice {
 public:
  /// Seconds of sound kept queued ahead of the device.
  static constexpr float kAheadSeconds = 0.08f;

  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() override;

  /// Opens the default device, else the dummy driver; false when neither opens (then silent).
  bool Open();
  const std::string& DriverName() const { return driver_; }

  std::optional<size_t> QueuedSamples() const override;
  void Queue(const float* samples, size_t count) override;

 private:
  bool OpenDevice();

  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  std::string driver_;
};

}  // namespace desktop
