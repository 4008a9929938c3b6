#pragma once
// The in-level radio of one gameplay scene.

#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Declared.h"
#include "platform/core/Handle.h"

namespace game {

class AudioManagerRadio : public engine::Declared<AudioManagerRadio> {
 public:
  static engine::Handle<AudioManagerRadio>& instance(engine::Engine& engine);

  engine::Handle<engine::AudioSource> radioMusicSourceGP;
  std::vector<const engine::AudioClip*> radioMusicClipGP;

  /// Plays track `musicNumber` from its start; an index outside the track list plays nothing.
  void MusicPlaying(int musicNumber, float volume, bool loop);

  std::string_view ClassName() const override { return "AudioManagerRadio"; }
  bool IsGameComponent() const override { return true; }

  void Awake() override;

  static constexpr engine::Operation<AudioManagerRadio> kOperations[] = {
      engine::Bind<&AudioManagerRadio::MusicPlaying>("MusicPlaying"),
  };
  static constexpr engine::DumpField<AudioManagerRadio> kFields[] = {
      engine::Field<&AudioManagerRadio::radioMusicSourceGP>("radioMusicSourceGP"),
      engine::Field<&AudioManagerRadio::radioMusicClipGP>("radioMusicClipGP"),
  };
};

}  // namespace game
