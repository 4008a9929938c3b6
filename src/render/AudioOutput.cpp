/*
 * Each Update turns the frame's length and the device's backlog into a number of samples, mixes
 * that many and queues them if the device can sound.
 */
#include "render/AudioOutput.h"

#include <algorithm>

namespace render {

namespace {

constexpr float kLongestFrameSeconds = 0.25f;  ///< a longer stall is not made up for in sound

}  // namespace

AudioOutput::AudioOutput(AudioDevice& device, float aheadSeconds)
    : device_(device), aheadSeconds_(aheadSeconds), mixer_(kSampleRate) {
  buffer_.reserve(static_cast<size_t>(kLongestFrameSeconds * kSampleRate));
}

void AudioOutput::Update(const engine::Engine& engine, float realSeconds) {
  if (engine.Tree().ActiveSceneName() != lastScene_) {
    lastScene_ = engine.Tree().ActiveSceneName();
    mixer_.PrepareClips(engine);
  }
  size_t wanted = static_cast<size_t>(std::clamp(realSeconds, 0.0f, kLongestFrameSeconds) * kSampleRate);
  std::optional<size_t> queued = device_.QueuedSamples();
  if (queued) {
    size_t ahead = static_cast<size_t>(aheadSeconds_ * kSampleRate);
    // With a lead of 4800 samples and 4000 queued, at least 800 are mixed; from 4800 queued on,
    // none are.
    wanted = *queued >= ahead ? 0 : std::max(wanted, ahead - *queued);
  }
  // Capping at the capacity reserved in the constructor means the buffer never reallocates here.
  buffer_.resize(std::min(wanted, buffer_.capacity()));
  mixer_.Mix(engine, buffer_.data(), buffer_.size());
  if (queued && !buffer_.empty()) device_.Queue(buffer_.data(), buffer_.size());
}

}  // namespace render
