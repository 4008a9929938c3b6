#include "platform/audio/AudioSource.h"

#include "platform/engine/Engine.h"

namespace engine {

void AudioSource::Play() {
  playing_ = true;
  startedAt_ = GetEngine().Schedule().RealTime();
  GetEngine().GetObserver().OnSound(GetObject().Name(), SoundAction::Play, clip ? clip->name : "");
}

void AudioSource::Stop() {
  bool wasPlaying = IsPlaying();
  playing_ = false;
  if (wasPlaying) GetEngine().GetObserver().OnSound(GetObject().Name(), SoundAction::Stop, clip ? clip->name : "");
}

bool AudioSource::IsPlaying() const {
  if (!playing_) return false;
  if (loop || !clip) return true;
  float rate = pitch > 0.01f ? pitch : 0.01f;
  return PlayingFor() < clip->seconds / rate;
}

double AudioSource::PlayingFor() const { return GetEngine().Schedule().RealTime() - startedAt_; }

void AudioSource::OnStartRunning() {
  if (playOnAwake && !playing_) Play();
}

}  // namespace engine
