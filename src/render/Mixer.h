#pragma once
// Mixes every running audio source that is playing into one mono stream: its clip at its
// volume and pitch, looping or not, all scaled by the listener volume. The engine loop's pitch
// follows the vehicle's speed. Runs on the main thread; the device only receives its output.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace render {

class Mixer {
 public:
  explicit Mixer(int sampleRate) : sampleRate_(sampleRate) { voices_.reserve(64); }

  int SampleRate() const { return sampleRate_; }
  /// Synthesises the clips of every source in the scene that has none made yet (on scene loads).
  void PrepareClips(const engine::Engine& engine);
  /// Writes `count` mono samples of everything audible now into `out`.
  void Mix(const engine::Engine& engine, float* out, size_t count);
  size_t VoiceCount() const { return voices_.size(); }

 private:
  struct Synthesised {
    const engine::AudioClip* clip;
    std::vector<float> samples;
  };
  struct Voice {
    const engine::AudioSource* source = nullptr;  ///< compared only, never read through
    double position = 0;                          ///< samples into the clip
    double playingFor = 0;                        ///< the source's play time when last mixed
    bool seen = false;
  };

  const std::vector<float>& Samples(const engine::AudioClip& clip);
  void MixSource(const engine::AudioSource& source, float listener, float* out, size_t count);
  Voice& VoiceOf(const engine::AudioSource& source);

  int sampleRate_;
  std::vector<std::unique_ptr<Synthesised>> clips_;
  std::vector<Voice> voices_;
};

/// How fast the engine loop of a vehicle source runs: faster with the vehicle's speed.
float EnginePitch(const engine::AudioSource& source);

}  // namespace render
