/*
 * Adds up the playing sources block by block, reading synthesised clips at a variable speed. Each
 * source has a voice that carries its position from one Mix to the next; a voice whose source was
 * not mixed in a block is dropped at its end. Clip samples are kept apart from voices and outlive
 * them.
 */
#include "render/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/VehicleController.h"
#include "render/ClipSynth.h"

namespace render {

namespace {

template <class Visit>
void ForEachSource(const engine::Engine& engine, bool runningOnly, Visit visit) {
  auto look = [&](engine::Object& object) {
    for (const auto& component : object.Components())
      if (const auto* source = dynamic_cast<const engine::AudioSource*>(component.get())) visit(*source);
  };
  if (runningOnly) {
    engine.Tree().VisitRunning([&](engine::Object& object) {
      look(object);
      return true;
    });
  } else {
    engine.Tree().VisitAll(look);
  }
}

}  // namespace

// Runs from 0.8 at rest to 2 at top speed, 1.4 at half of it, and reversing counts like driving
// forwards. Any source but the vehicle's own engine sound gets 1.
float EnginePitch(const engine::AudioSource& source) {
  const auto* vehicle = source.GetObject().GetComponentInParent<engine::VehicleController>();
  if (!vehicle || !vehicle->EngineSound() || vehicle->EngineSound() != &source) return 1;
  float top = vehicle->topSpeed > 0 ? vehicle->topSpeed : 1;
  return 0.8f + 1.2f * std::min(std::fabs(vehicle->ForwardSpeed()) / top, 1.0f);
}

// Visits sources that are not running too, so their clips need no synthesis in the middle of a
// Mix.
void Mixer::PrepareClips(const engine::Engine& engine) {
  ForEachSource(engine, false, [&](const engine::AudioSource& source) {
    if (source.clip) Samples(*source.clip);
  });
}

const std::vector<float>& Mixer::Samples(const engine::AudioClip& clip) {
  for (const auto& made : clips_)
    if (made->clip.sound == clip.sound && made->clip.seconds == clip.seconds && made->clip.name == clip.name)
      return made->samples;
  // Held by pointer, so sample references handed out earlier stay valid as the list grows.
  clips_.push_back(std::make_unique<Synthesised>(Synthesised{clip, SynthesizeClip(clip, sampleRate_)}));
  return clips_.back()->samples;
}

// Adding a voice can move the others, so the reference holds only until the next call.
Mixer::Voice& Mixer::VoiceOf(const engine::AudioSource& source) {
  for (Voice& voice : voices_)
    if (voice.source == &source) return voice;
  voices_.push_back({&source, 0, 0, false});
  return voices_.back();
}

void Mixer::Rejoin() {
  voices_.clear();
  rejoining_ = true;
}

void Mixer::Mix(const engine::Engine& engine, float* out, size_t count) {
  std::fill(out, out + count, 0.0f);
  for (Voice& voice : voices_) voice.seen = false;
  float listener = std::clamp(engine.ListenerVolume(), 0.0f, 1.0f);
  ForEachSource(engine, true, [&](const engine::AudioSource& source) {
    if (source.Running() && source.clip && source.IsPlaying()) MixSource(source, listener, out, count);
  });
  std::erase_if(voices_, [](const Voice& voice) { return !voice.seen; });
  // Only one block rejoins; voices begun later start at their clip's beginning.
  rejoining_ = false;
  // Limited after the sum, since several loud sources together can pass 1.
  for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::MixSource(const engine::AudioSource& source, float listener, float* out, size_t count) {
  const std::vector<float>& samples = Samples(*source.clip);
  // Tells below whether VoiceOf had to make a new voice.
  const size_t voicesBefore = voices_.size();
  Voice& voice = VoiceOf(source);
  voice.seen = true;
  // Clip samples per output sample; the floor keeps the position moving forwards at a zero or
  // negative pitch.
  const double step = std::max(0.01f, source.pitch * EnginePitch(source));
  // Taken up after a jump, a sound goes on from where its play stands.
  if (rejoining_ && voices_.size() > voicesBefore) voice.position = source.PlayingFor() * sampleRate_ * step;
  // A fresh play starts the clip again from its beginning.
  else if (source.PlayingFor() < voice.playingFor)
    voice.position = 0;
  // Kept for the next block, where a smaller play time reveals a restart.
  voice.playingFor = source.PlayingFor();
  if (samples.empty()) return;
  const double length = static_cast<double>(samples.size());
  const bool wraps = source.loop || source.clip->seconds > kLongestSynthSeconds;
  const float gain = std::clamp(source.volume, 0.0f, 1.0f) * listener;
  for (size_t i = 0; i < count; ++i) {
    // A finished clip that does not wrap adds silence. A rejoined voice may stand many lengths on,
    // hence the remainder rather than one subtraction.
    if (voice.position >= length) {
      if (!wraps) break;
      voice.position = std::fmod(voice.position, length);
    }
    size_t at = static_cast<size_t>(voice.position);
    float frac = static_cast<float>(voice.position - static_cast<double>(at));
    // Blends neighbouring samples: position 10.25 is three quarters sample 10 and one quarter
    // sample 11. After the last sample comes the first when wrapping, otherwise the last again.
    float next = samples[at + 1 < samples.size() ? at + 1 : (wraps ? 0 : at)];
    out[i] += gain * (samples[at] + (next - samples[at]) * frac);
    voice.position += step;
  }
}

}  // namespace render
