#include "desktop/SdlAudio.h"

namespace desktop {

SdlAudio::~SdlAudio() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = render::AudioOutput::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (!device_) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool SdlAudio::Open() {
  subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (subsystem_ && OpenDevice()) {
    driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    return true;
  }
  // No sound device: the dummy driver keeps the same timing, in silence.
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (subsystem_ && OpenDevice()) {
    driver_ = "dummy";
    return true;
  }
  driver_.clear();
  return false;
}

std::optional<size_t> SdlAudio::QueuedSamples() const {
  if (!device_) return std::nullopt;
  return SDL_GetQueuedAudioSize(device_) / sizeof(float);
}

void SdlAudio::Queue(const float* samples, size_t count) {
  SDL_QueueAudio(device_, samples, static_cast<Uint32>(count * sizeof(float)));
}

}  // namespace desktop
