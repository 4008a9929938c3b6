#include "state/AudioManagerMM.h"

#include "platform/core/FieldTable.h"
#include "platform/core/FieldWriter.h"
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

void AudioManagerMM::Describe(engine::FieldWriter& out) const {
  using Self = AudioManagerMM;
  static constexpr engine::DumpField<Self> kFields[] = {
      {"audioContaining", engine::Member<&Self::audioContaining>},
      {"btnClickSound", engine::Member<&Self::btnClickSound>},
      {"hornClickSound", engine::Member<&Self::hornClickSound>},
      {"checkPointSound", engine::Member<&Self::checkPointSound>},
      {"coinPickSound", engine::Member<&Self::coinPickSound>},
      {"indicatorSound", engine::Member<&Self::indicatorSound>},
      {"levelCompleteSound", engine::Member<&Self::levelCompleteSound>},
      {"levelFailSound", engine::Member<&Self::levelFailSound>},
      {"unlockTruckSound", engine::Member<&Self::unlockTruckSound>},
      {"doorOpen", engine::Member<&Self::doorOpen>},
      {"doorClose", engine::Member<&Self::doorClose>},
  };
  engine::WriteFields(out, *this, kFields);
}

}  // namespace game
