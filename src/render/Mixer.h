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
  /// The game heard jumped (a run watched was sought, or heard again after a pause): every voice
  /// is let go, and the next Mix takes up each sound playing then where its play stands, not from
  /// its start, so a seek does not set off at once every sound begun before it.
  void Rejoin();

 private:
  struct Synthesised {
    engine::AudioClip clip;
    std::vector<float> samples;
  };
  struct Voice {
    const engine::AudioSource* source = nullptr;  ///< compared only, never read through
    double position = 0;                          ///< samples into the clip
    double playingFor = 0;                        ///< the source's play time when last mixed
    bool seen = false;
  };

  /// A clip's samples, made once per kind of sound: an engine built again (a seek back in a run
  /// watched) brings equal clips at new places, and may bring another clip to a freed one.
  const std::vector<float>& Samples(const engine::AudioClip& clip);
  void MixSource(const engine::AudioSource& source, float listener, float* out, size_t count);
  Voice& VoiceOf(const engine::AudioSource& source);

  int sampleRate_;
  std::vector<std::unique_ptr<Synthesised>> clips_;
  std::vector<Voice> voices_;
  bool rejoining_ = false;  ///< the next Mix starts new voices where their sources' plays stand
};

/// How fast the engine loop of a vehicle source runs: faster with the vehicle's speed.
float EnginePitch(const engine::AudioSource& source);

}  // namespace render
