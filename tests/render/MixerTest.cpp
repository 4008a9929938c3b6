// What the mixer makes of the sources the game plays: a known clip scaled by its own volume and
// the listener's, nothing from sources that are stopped or switched off, and a sound taken up
// after a jump from where its play stands.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetTable.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "render/ClipSynth.h"
#include "render/Mixer.h"

namespace render {
namespace {

constexpr int kRate = 48000;
// A tenth of a second at kRate.
constexpr size_t kCount = 4800;

// The engine owns the source, and the scene's builder fills in the pointer when the scene loads,
// so registering must come before loading. The builder captures this, so a MixerScene has to stay
// where it was built.
struct MixerScene {
  engine::Engine engine;
  engine::AudioSource* source = nullptr;

  MixerScene() {
    engine.Tree().Scenes().Register("Mixer", [this](engine::Engine& built) {
      source = &built.Tree().CreateObject("coinSound").AddComponent<engine::AudioSource>();
      source->clip = built.Assets().ClipNamed("coin", 1, engine::ClipSound::Coin);
      return std::optional<std::string>();
    });
    engine.Tree().LoadSceneNow("Mixer");
    engine.Frame(1.0f / 60);
  }
  std::vector<float> Mix() {
    Mixer mixer(kRate);
    // The buffer starts at 7 so that silence has to be written: samples the mixer left alone or
    // added to would not come out as 0. A new mixer on each call has no memory of voices from an
    // earlier mix.
    std::vector<float> out(kCount, 7.0f);
    mixer.Mix(engine, out.data(), out.size());
    return out;
  }
};

TEST(MixerTest, KnownClipAtHalfVolumeIsTheClipAtHalfAmplitude) {
  MixerScene scene;
  scene.source->volume = 0.5f;
  scene.source->Play();
  std::vector<float> mixed = scene.Mix();
  std::vector<float> clip = SynthesizeClip(*scene.source->clip, kRate);
  // Guards the reads of the clip below, which run to kCount.
  ASSERT_GE(clip.size(), kCount);
  double energy = 0;
  for (size_t i = 0; i < kCount; ++i) {
    ASSERT_NEAR(mixed[i], 0.5f * clip[i], 1e-6f) << "sample " << i;
    // Two silent buffers would match at any volume, so the clip's own loudness is summed as well.
    energy += std::fabs(clip[i]);
  }
  EXPECT_GT(energy, 10.0) << "the coin clip is not silent";
}

TEST(MixerTest, SilentWhenNothingShouldBeHeard) {
  struct Case {
    const char* what;
    bool play;
    float listener;
    bool enabled;
  } cases[] = {{"never played", false, 1, true}, {"listener volume 0", true, 0, true}, {"source off", true, 1, false}};
  // Each case changes one thing from a source that would be heard. Play comes before switching
  // off, so the last case silences a source already started.
  for (const Case& c : cases) {
    MixerScene scene;
    if (c.play) scene.source->Play();
    scene.engine.SetListenerVolume(c.listener);
    scene.source->SetEnabled(c.enabled);
    for (float sample : scene.Mix()) ASSERT_EQ(sample, 0.0f) << c.what;
  }
}

TEST(MixerTest, ListenerVolumeScalesEverySource) {
  // Two engines, because the listener's volume belongs to the engine and would otherwise reach
  // both mixes.
  MixerScene loud, quiet;
  loud.source->Play();
  quiet.source->Play();
  quiet.engine.SetListenerVolume(0.25f);
  std::vector<float> a = loud.Mix(), b = quiet.Mix();
  for (size_t i = 0; i < kCount; ++i) ASSERT_NEAR(b[i], 0.25f * a[i], 1e-6f);
}

TEST(MixerTest, ASoundTakenUpAfterAJumpGoesOnFromWhereItsPlayStands) {
  MixerScene scene;
  scene.source->Play();
  for (int frame = 0; frame < 15; ++frame) scene.engine.Frame(1.0f / 60);
  // Fifteen frames make a quarter of a second, about 12000 samples. The cast drops any fraction of
  // a sample.
  const auto into = static_cast<size_t>(scene.source->PlayingFor() * kRate);
  std::vector<float> clip = SynthesizeClip(*scene.source->clip, kRate);
  ASSERT_GE(clip.size(), into + kCount);

  // Both mixers hear the same source at the same moment; only the call to Rejoin, made before the
  // first mix, sets them apart.
  Mixer rejoined(kRate), fresh(kRate);
  rejoined.Rejoin();
  std::vector<float> taken(kCount), started(kCount);
  rejoined.Mix(scene.engine, taken.data(), kCount);
  fresh.Mix(scene.engine, started.data(), kCount);
  for (size_t i = 0; i < kCount; ++i) {
    ASSERT_NEAR(taken[i], clip[into + i], 1e-3f) << "sample " << i;
    ASSERT_NEAR(started[i], clip[i], 1e-6f) << "a voice met in play starts the clip, as the game plays it";
  }
  // Only the first mix after the jump takes up: the voice then plays on from there.
  rejoined.Mix(scene.engine, taken.data(), kCount);
  // No frame has run since the first mix, so the source still stands at into. Taking up again
  // would repeat clip[into]; playing on gives the sample kCount later.
  EXPECT_NEAR(taken[0], clip[into + kCount], 1e-3f);
}

}  // namespace
}  // namespace render
