#include "state/AudioManagerRadio.h"

#include <array>

#include "platform/engine/Engine.h"

namespace game {

engine::Handle<AudioManagerRadio>& AudioManagerRadio::instance(engine::Engine& engine) {
  return engine.Instances().Of<AudioManagerRadio>();
}

void AudioManagerRadio::Awake() {
  if (!instance(GetEngine())) instance(GetEngine()) = this;
}

void AudioManagerRadio::MusicPlaying(int musicNumber, float volume, bool loop) {
  engine::AudioSource* source = radioMusicSourceGP.Get();
  if (!source) return;
  if (musicNumber < 0 || static_cast<size_t>(musicNumber) >= radioMusicClipGP.size()) {
    GetEngine().ReportError("AudioManagerRadio: no radio track at this index");
    return;
  }
  source->clip = radioMusicClipGP[static_cast<size_t>(musicNumber)];
  source->volume = volume;
  source->loop = loop;
  source->Play();
}

}  // namespace game
