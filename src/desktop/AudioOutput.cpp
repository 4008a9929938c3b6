#include "desktop/AudioOutput.h"

#include <algorithm>

namespace desktop {

AudioOutput::~AudioOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::OpenDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (!device_) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool AudioOutput::Open() {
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

void AudioOutput::Update(const engine::Engine& engine, float realSeconds) {
  if (engine.ActiveSceneName() != lastScene_) {
    lastScene_ = engine.ActiveSceneName();
    mixer_.PrepareClips(engine);
  }
  size_t wanted = static_cast<size_t>(std::clamp(realSeconds, 0.0f, 0.25f) * kSampleRate);
  if (device_) {
    size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(float);
    size_t ahead = static_cast<size_t>(kAheadSeconds * kSampleRate);
    wanted = queued >= ahead ? 0 : std::max(wanted, ahead - queued);
  }
  wanted = std::min(wanted, buffer_.capacity());
  buffer_.resize(wanted);
  mixer_.Mix(engine, buffer_.data(), buffer_.size());
  if (device_ && !buffer_.empty())
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

}  // namespace desktop
