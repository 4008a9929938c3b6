// A name gives one material or clip for the engine's life, made as first asked for; a second
// engine has its own.

#include <gtest/gtest.h>

#include <string>

#include "platform/assets/AssetTable.h"
#include "platform/engine/Engine.h"

namespace engine::testing {
namespace {

TEST(AssetTableTest, ANameIsOneAssetMadeAsFirstAskedFor) {
  Engine engine;
  AssetTable& assets = engine.Assets();
  const Material* sky = assets.MaterialNamed("sky", {0.5f, 0.6f, 0.7f, 1});
  const AudioClip* horn = assets.ClipNamed("horn", 0.5f, ClipSound::Horn);
  // Many more after them: the first ones stay where they were.
  for (int i = 0; i < 1000; ++i) {
    assets.MaterialNamed("m" + std::to_string(i));
    assets.ClipNamed("c" + std::to_string(i));
  }
  EXPECT_EQ(assets.MaterialNamed("sky", {1, 0, 0, 1}), sky);
  EXPECT_FLOAT_EQ(sky->color.b, 0.7f);
  EXPECT_EQ(assets.ClipNamed("horn", 3, ClipSound::Tick), horn);
  EXPECT_EQ(horn->sound, ClipSound::Horn);
  EXPECT_FLOAT_EQ(horn->seconds, 0.5f);
}

TEST(AssetTableTest, EachEngineHasItsOwn) {
  Engine player, ghost;
  const Material* sky = player.Assets().MaterialNamed("sky", {0, 0, 1, 1});
  EXPECT_NE(ghost.Assets().MaterialNamed("sky", {1, 0, 0, 1}), sky);
  EXPECT_FLOAT_EQ(ghost.Assets().MaterialNamed("sky")->color.r, 1);
  EXPECT_NE(ghost.Assets().ClipNamed("horn"), player.Assets().ClipNamed("horn"));
}

}  // namespace
}  // namespace engine::testing
