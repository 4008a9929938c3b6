#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

/// Plays one clip at a time. Plays and stops are reported under the source's object name.
/// It is audible while it plays and runs; the listener volume scales everything.
class AudioSource : public Component {
 public:
  std::string_view ClassName() const override { return "AudioSource"; }

  const AudioClip* clip = nullptr;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  /// Playing and not yet at the end of a non-looping clip (audio runs in real time).
  bool IsPlaying() const;
  /// Real seconds since the current play began.
  double PlayingFor() const;

 protected:
  void OnStartRunning() override;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace engine
