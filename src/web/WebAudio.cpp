#include "web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>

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

void WebAudio::Update(const engine::Engine& engine, float realSeconds) {
  if (engine.ActiveSceneName() != lastScene_) {
    lastScene_ = engine.ActiveSceneName();
    mixer_.PrepareClips(engine);
  }
  size_t wanted = static_cast<size_t>(std::clamp(realSeconds, 0.0f, 0.25f) * kSampleRate);
  double queued = JsAudioQueuedSeconds();
  if (queued >= 0) {
    double missing = kAheadSeconds - queued;
    wanted = missing <= 0 ? 0 : std::max(wanted, static_cast<size_t>(missing * kSampleRate));
  }
  buffer_.resize(std::min(wanted, buffer_.capacity()));
  mixer_.Mix(engine, buffer_.data(), buffer_.size());
  if (queued >= 0 && !buffer_.empty()) JsAudioQueue(buffer_.data(), static_cast<int>(buffer_.size()), kSampleRate);
}

}  // namespace web
