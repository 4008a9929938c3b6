#include "web/WebAudio.h"

#include <emscripten.h>

namespace web {

namespace {

// clang-format off
/// Seconds of sound already queued ahead of the audio clock; -1 while the page may not sound.
EM_JS(double, JsAudioQueuedSeconds, (), {
  const audio = Module.busGameAudio;
  if (!audio || audio.state !== "running") return -1;
  return Math.max(0, (Module.busGameAudioNext || 0) - audio.currentTime);
});

EM_JS(void, JsAudioQueue, (const float* samples, int count, int rate), {
  const audio = Module.busGameAudio;
  if (!audio || count <= 0) return;
  const buffer = audio.createBuffer(1, count, rate);
  buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
  const source = audio.createBufferSource();
  source.buffer = buffer;
  source.connect(audio.destination);
  const start = Math.max(audio.currentTime + 0.02, Module.busGameAudioNext || 0);
  source.start(start);
  Module.busGameAudioNext = start + count / rate;
});
// clang-format on

}  // namespace

std::optional<size_t> WebAudio::QueuedSamples() const {
  double queued = JsAudioQueuedSeconds();
  if (queued < 0) return std::nullopt;
  return static_cast<size_t>(queued * render::AudioOutput::kSampleRate);
}

void WebAudio::Queue(const float* samples, size_t count) {
  JsAudioQueue(samples, static_cast<int>(count), render::AudioOutput::kSampleRate);
}

}  // namespace web
