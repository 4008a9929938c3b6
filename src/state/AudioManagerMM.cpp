#include "state/AudioManagerMM.h"

#include "platform/engine/Engine.h"

namespace game {

engine::Handle<AudioManagerMM>& AudioManagerMM::Instance(engine::Engine& engine) {
  return engine.Instances().Of<AudioManagerMM>();
}

void AudioManagerMM::Awake() {
  engine::Handle<AudioManagerMM>& registered = Instance(GetEngine());
  if (registered) return;
  registered = this;
  GetEngine().Tree().DontDestroyOnLoad(GetObject());
}

void AudioManagerMM::PlaySound(engine::Engine& engine, engine::Handle<engine::AudioSource> AudioManagerMM::*slot) {
  if (AudioManagerMM* bank = Bank(engine)) {
    if (engine::AudioSource* source = (bank->*slot).Get()) source->Play();
  }
}

void AudioManagerMM::StopSound(engine::Engine& engine, engine::Handle<engine::AudioSource> AudioManagerMM::*slot) {
  if (AudioManagerMM* bank = Bank(engine)) {
    if (engine::AudioSource* source = (bank->*slot).Get()) source->Stop();
  }
}

}  // namespace game
