#include "state/AudioManagerMM.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldWriter.h"

namespace game {

engine::Handle<AudioManagerMM>& AudioManagerMM::Instance(engine::Engine& engine) {
  return engine.Instances().Of<AudioManagerMM>();
}

void AudioManagerMM::Awake() {
  engine::Handle<AudioManagerMM>& registered = Instance(GetEngine());
  if (registered) return;
  registered = this;
  GetEngine().DontDestroyOnLoad(GetObject());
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
  auto source = [&out](std::string_view name, const engine::Handle<engine::AudioSource>& slot) {
    const engine::AudioSource* target = slot.Get();
    out.ObjectRef(name, target ? &target->GetObject() : nullptr);
  };
  out.Field("audioContaining", audioContaining);
  source("btnClickSound", btnClickSound);
  source("hornClickSound", hornClickSound);
  source("checkPointSound", checkPointSound);
  source("coinPickSound", coinPickSound);
  source("indicatorSound", indicatorSound);
  source("levelCompleteSound", levelCompleteSound);
  source("levelFailSound", levelFailSound);
  source("unlockTruckSound", unlockTruckSound);
  source("doorOpen", doorOpen);
  source("doorClose", doorClose);
}

}  // namespace game
