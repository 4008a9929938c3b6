#pragma once
// The sound bank. The first bank to register survives scene loads and serves every sound;
// a later bank stays in its scene unregistered.

#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace game {

class AudioManagerMM : public engine::Declared<AudioManagerMM> {
 public:
  static engine::Handle<AudioManagerMM>& Instance(engine::Engine& engine);

  engine::Handle<engine::Object> audioContaining;
  engine::Handle<engine::AudioSource> btnClickSound;
  engine::Handle<engine::AudioSource> hornClickSound;
  engine::Handle<engine::AudioSource> checkPointSound;
  engine::Handle<engine::AudioSource> coinPickSound;
  engine::Handle<engine::AudioSource> indicatorSound;
  engine::Handle<engine::AudioSource> levelCompleteSound;
  engine::Handle<engine::AudioSource> levelFailSound;
  engine::Handle<engine::AudioSource> unlockTruckSound;
  engine::Handle<engine::AudioSource> doorOpen;
  engine::Handle<engine::AudioSource> doorClose;

  /// The registered bank, or nullptr; callers skip the sound when there is none.
  static AudioManagerMM* Bank(engine::Engine& engine) { return Instance(engine).Get(); }
  /// Plays / stops one slot of the registered bank, nothing when either is missing.
  static void PlaySound(engine::Engine& engine, engine::Handle<engine::AudioSource> AudioManagerMM::*slot);
  static void StopSound(engine::Engine& engine, engine::Handle<engine::AudioSource> AudioManagerMM::*slot);

  std::string_view ClassName() const override { return "AudioManagerMM"; }
  bool IsGameComponent() const override { return true; }

  void Awake() override;

  static constexpr engine::DumpField<AudioManagerMM> kFields[] = {
      engine::Field<&AudioManagerMM::audioContaining>("audioContaining"),
      engine::Field<&AudioManagerMM::btnClickSound>("btnClickSound"),
      engine::Field<&AudioManagerMM::hornClickSound>("hornClickSound"),
      engine::Field<&AudioManagerMM::checkPointSound>("checkPointSound"),
      engine::Field<&AudioManagerMM::coinPickSound>("coinPickSound"),
      engine::Field<&AudioManagerMM::indicatorSound>("indicatorSound"),
      engine::Field<&AudioManagerMM::levelCompleteSound>("levelCompleteSound"),
      engine::Field<&AudioManagerMM::levelFailSound>("levelFailSound"),
      engine::Field<&AudioManagerMM::unlockTruckSound>("unlockTruckSound"),
      engine::Field<&AudioManagerMM::doorOpen>("doorOpen"),
      engine::Field<&AudioManagerMM::doorClose>("doorClose"),
  };
};

}  // namespace game
