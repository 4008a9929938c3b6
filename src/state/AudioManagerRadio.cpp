#include "state/AudioManagerRadio.h"

#include <array>

#include "platform/core/FieldTable.h"
#include "platform/core/FieldWriter.h"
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

void AudioManagerRadio::Describe(engine::FieldWriter& out) const {
  using Self = AudioManagerRadio;
  static constexpr engine::DumpField<Self> kFields[] = {
      {"radioMusicSourceGP", engine::Member<&Self::radioMusicSourceGP>},
      {"radioMusicClipGP", engine::Member<&Self::radioMusicClipGP>},
  };
  engine::WriteFields(out, *this, kFields);
}

engine::CallResult AudioManagerRadio::Call(std::string_view operation, const engine::Args& args) {
  static const std::array<engine::Operation<AudioManagerRadio>, 1> kOperations{{
      {"MusicPlaying", "ifb",
       [](AudioManagerRadio& self, const engine::Args& a) { self.MusicPlaying(a.Int(0), a.Float(1), a.Bool(2)); }},
  }};
  return engine::Dispatch(*this, operation, args, kOperations);
}

}  // namespace game
