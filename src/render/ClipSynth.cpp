/*
 * Computes a clip's samples from its kind, length and, for tunes, its name. SynthesizeClip
 * allocates a silent buffer, Compose picks a recipe for the kind of sound, and the recipes write
 * through Writer, which turns seconds into sample positions. Tones and noise bursts add to what is
 * there, so they may overlap; the engine and horn overwrite the whole buffer. Clamping comes last,
 * once everything has been summed.
 */
#include "render/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace render {

namespace {

constexpr float kTau = 6.2831853f;

// Equal temperament, 12 semitones to a doubling: 0 is 440 Hz, 12 is 880 and -12 is 220.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

/// A tiny deterministic noise source (no global state, same bytes every run).
struct Noise {
  uint32_t state = 22222;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly; dividing by 2^23 and subtracting 1 maps them to -1 up
    // to just below 1.
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

struct Writer {
  std::vector<float>& out;
  int rate;
  float Time(size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
  size_t Samples(float seconds) const { return static_cast<size_t>(seconds * static_cast<float>(rate)); }
  /// Adds a decaying sine note.
  void Tone(float start, float length, float frequency, float gain, float decay) {
    size_t first = Samples(start), count = Samples(length);
    // The second condition cuts off a note that runs past the buffer, so callers need not fit
    // their notes to the clip.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
      float t = Time(i);
      // Fades in over 5 ms (1 / 200 s), as an abrupt start would click.
      float attack = std::min(1.0f, t * 200.0f);
      out[first + i] += gain * attack * std::exp(-decay * t) * std::sin(kTau * frequency * t);
    }
  }
  void Arpeggio(const int* notes, int count, float step, float gain) {
    // Each note lasts 1.6 steps and so rings on under the next.
    for (int i = 0; i < count; ++i) Tone(step * static_cast<float>(i), step * 1.6f, Note(notes[i]), gain, 4.0f);
  }
};

void Tune(Writer& w, std::string_view name, float seconds) {
  uint32_t hash = 2166136261u;
  for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  static constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
  // The hash picks a beat of 0.25, 0.30 or 0.35 seconds, and below a root 12 to 6 semitones under
  // A4.
  const float beat = 0.25f + static_cast<float>(hash % 3) * 0.05f;
  const int root = -12 + static_cast<int>(hash % 7);
  for (int step = 0; beat * static_cast<float>(step) < seconds; ++step) {
    hash = hash * 1103515245u + 12345u;
    // Uses the bits from 16 up because the lowest bits of such a generator repeat after a few
    // steps.
    int degree = kScale[(hash >> 16) % 8];
    w.Tone(beat * static_cast<float>(step), beat * 1.5f, Note(root + degree), 0.18f, 3.0f);
    // A bass note an octave below the root, held for four beats until the next one starts.
    if (step % 4 == 0) w.Tone(beat * static_cast<float>(step), beat * 4, Note(root - 12), 0.2f, 0.8f);
  }
}

void Engine(Writer& w) {
  // A seamless loop: whole cycles of a low rumble and its harmonics.
  const float base = 50.0f;
  for (size_t i = 0; i < w.out.size(); ++i) {
    float t = w.Time(i);
    float saw = std::fmod(t * base, 1.0f) * 2 - 1;
    // The three weights add up to 0.48, so the loop stays well inside -1..1.
    w.out[i] = 0.25f * saw + 0.15f * std::sin(kTau * base * 2 * t) + 0.08f * std::sin(kTau * base * 3 * t);
  }
}

void NoiseBurst(Writer& w, Noise& noise, float start, float length, float gain, float smoothing) {
  size_t first = w.Samples(start), count = w.Samples(length);
  float low = 0;
  for (size_t i = 0; i < count && first + i < w.out.size(); ++i) {
    // A one-pole low-pass filter: the smaller the smoothing, the duller the noise, so the door at
    // 0.08 is darker than footsteps at 0.15.
    low += smoothing * (noise.Next() - low);
    // Half a sine wave, so the burst swells from silence and returns to it without a click.
    float envelope = std::sin(3.14159f * static_cast<float>(i) / static_cast<float>(count));
    w.out[first + i] += gain * envelope * low;
  }
}

void Compose(Writer& w, const engine::AudioClip& clip, float seconds) {
  using engine::ClipSound;
  Noise noise;
  switch (clip.sound) {
    case ClipSound::Engine:
      return Engine(w);
    case ClipSound::Horn:
      for (size_t i = 0; i < w.out.size(); ++i) {
        float t = w.Time(i);
        // Two square waves, 392 and 494 Hz; their scaled sum is -0.36, 0 or 0.36.
        float a = std::sin(kTau * 392 * t) > 0 ? 1.0f : -1.0f, b = std::sin(kTau * 494 * t) > 0 ? 1.0f : -1.0f;
        w.out[i] = 0.18f * (a + b);
      }
      return;
    case ClipSound::Door:
      return NoiseBurst(w, noise, 0, std::min(seconds, 0.8f), 0.6f, 0.08f);
    case ClipSound::Footsteps:
      // The steps share one generator that keeps running, so each gets different noise.
      for (float t = 0; t < seconds; t += 0.45f) NoiseBurst(w, noise, t, 0.08f, 0.7f, 0.15f);
      return;
    case ClipSound::Coin:
      w.Tone(0, 0.1f, Note(14), 0.4f, 8);
      w.Tone(0.08f, 0.4f, Note(19), 0.4f, 6);
      return;
    case ClipSound::Chime: {
      static constexpr int kNotes[] = {3, 7, 10};
      return w.Arpeggio(kNotes, 3, 0.09f, 0.35f);
    }
    case ClipSound::Fanfare: {
      static constexpr int kNotes[] = {3, 7, 10, 15, 19, 22};
      return w.Arpeggio(kNotes, 6, 0.12f, 0.3f);
    }
    case ClipSound::Lament: {
      static constexpr int kNotes[] = {7, 3, 0, -5};
      return w.Arpeggio(kNotes, 4, 0.22f, 0.3f);
    }
    case ClipSound::Tune:
      // The name only seeds the melody, so each track sounds different.
      return Tune(w, clip.name, seconds);
    case ClipSound::Typing:
      for (float t = 0; t < seconds; t += 0.07f) w.Tone(t, 0.02f, 2400, 0.25f, 120);
      return;
    case ClipSound::Tick:
      break;
  }
  // Clicks and anything else: a short tick.
  w.Tone(0, std::min(seconds, 0.06f), 1500, 0.5f, 60);
}

}  // namespace

std::vector<float> SynthesizeClip(const engine::AudioClip& clip, int sampleRate) {
  // The lower bound keeps the buffer from being empty at ordinary rates: 0.02 s at 48000 is about
  // 960 samples. Compose gets this clamped length, so its loops stop where the buffer does.
  float length = std::clamp(clip.seconds, 0.02f, kLongestSynthSeconds);
  std::vector<float> samples(static_cast<size_t>(length * static_cast<float>(sampleRate)), 0.0f);
  Writer writer{samples, sampleRate};
  Compose(writer, clip, length);
  // Overlapping notes can add up beyond full scale.
  for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
  return samples;
}

}  // namespace render
