#include <gtest/gtest.h>

#include <vector>

#include "platform/render/MeshRenderer.h"
#include "world/GizmosWayPointShower.h"
#include "world/RandomArrow.h"
#include "world/SI_Spinner.h"
#include "world/WaterMovement.h"
#include "world/WorldFixture.h"

namespace game::testing {
namespace {

class SceneryEffectsTest : public WorldFixture {};

TEST_F(SceneryEffectsTest, WaterScrollsItsOwnMaterialWithScaledTime) {
  engine::Handle<engine::MeshRenderer> lake, pond;
  content = [&](engine::Engine& e) {
    engine::Object& water = e.Tree().CreateObject("Lake");
    lake = &water.AddComponent<engine::MeshRenderer>();
    water.AddComponent<WaterMovement>();
    pond = &e.Tree().CreateObject("Pond").AddComponent<engine::MeshRenderer>();
  };
  Boot();
  Seconds(2.0);
  const double t = engine_.Schedule().GameTime();
  EXPECT_NEAR(lake->material.textureOffset.x, t * 0.5, 1e-4);
  EXPECT_EQ(lake->material.textureOffset.y, 0.0f);
  EXPECT_EQ(pond->material.textureOffset.x, 0.0f);
  engine_.Schedule().SetTimeScale(0.0001f);
  Seconds(10.0);
  EXPECT_NEAR(lake->material.textureOffset.x, t * 0.5, 1e-3);
}

TEST_F(SceneryEffectsTest, SpinnerTurnsAtItsRatesAndStaysStillByDefault) {
  engine::Handle<SI_Spinner> turning, still;
  content = [&](engine::Engine& e) {
    turning = &e.Tree().CreateObject("Sign").AddComponent<SI_Spinner>();
    turning->m_spin = {0, 90, 0};
    engine::Object& prop = e.Tree().CreateObject("Prop");
    prop.GetTransform().SetLocalEulerAngles({10, 20, 30});
    still = &prop.AddComponent<SI_Spinner>();
  };
  Boot();
  const engine::Quat authored = still->GetTransform().LocalRotation();
  const float yaw = turning->GetTransform().LocalEulerAngles().y;
  const double start = engine_.Schedule().GameTime();
  Seconds(0.5);
  EXPECT_NEAR(turning->GetTransform().LocalEulerAngles().y - yaw, 90 * (engine_.Schedule().GameTime() - start), 0.01);
  EXPECT_EQ(still->GetTransform().LocalRotation(), authored);
}

class ArrowTest : public WorldFixture {
 protected:
  void Build(std::vector<std::string> pictures) {
    content = [this, pictures](engine::Engine& e) {
      engine::Object& sign = e.Tree().CreateObject("Arrow");
      sprite_ = &sign.AddComponent<engine::SpriteRenderer>();
      arrow_ = &sign.AddComponent<RandomArrow>();
      arrow_->randomImage = &sign;
      arrow_->randomImages = pictures;
    };
    Boot();
  }
  /// Game time at which the sign next changes its picture, seen frame by frame.
  double NextChange() {
    sprite_->sprite.clear();
    for (int i = 0; i < 1000 && sprite_->sprite.empty(); ++i) Frames(1);
    return engine_.Schedule().GameTime();
  }
  engine::Handle<engine::SpriteRenderer> sprite_;
  engine::Handle<RandomArrow> arrow_;
};

TEST_F(ArrowTest, ChangesOneSecondAfterStartThenEvery22Seconds) {
  Build({"left"});
  const double started = engine_.Schedule().GameTime() - 0.01;  // its first frame
  const double expected[] = {1.0, 3.2, 5.4, 7.6};
  for (double at : expected) EXPECT_NEAR(NextChange() - started, at, 0.011);
  EXPECT_EQ(sprite_->sprite, "left");
}

TEST_F(ArrowTest, DrawsAmongItsPicturesAndAnEmptySetShowsNothing) {
  Build({"a", "b", "c"});
  std::vector<std::string> seen;
  for (int i = 0; i < 12; ++i) {
    arrow_->ChangingImage();
    seen.push_back(sprite_->sprite);
    EXPECT_TRUE(seen.back() == "a" || seen.back() == "b" || seen.back() == "c");
  }
  arrow_->randomImages.clear();
  sprite_->sprite = "kept";
  arrow_->ChangingImage();
  Seconds(3.0);
  EXPECT_EQ(sprite_->sprite, "kept");
  arrow_->randomImage.Reset();
  arrow_->randomImages = {"a"};
  arrow_->ChangingImage();
}

TEST_F(SceneryEffectsTest, GuideLinesJoinChildrenAndMarkTheEnds) {
  engine::Handle<GizmosWayPointShower> guide;
  content = [&](engine::Engine& e) {
    engine::Object& loop = e.Tree().CreateObject("Loop");
    guide = &loop.AddComponent<GizmosWayPointShower>();
    guide->GizmosColor = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) e.Tree().CreateObject("wp", &loop).GetTransform().SetPosition({float(i), 0, 0});
  };
  Boot();
  std::vector<GuideLine> lines;
  std::vector<GuideMarker> markers;
  guide->Guides(lines, markers);
  ASSERT_EQ(lines.size(), 3u);  // the loop is not closed
  EXPECT_EQ(lines[2].to, (engine::Vec3{3, 0, 0}));
  ASSERT_EQ(markers.size(), 4u);
  EXPECT_EQ(markers[0].shape, GuideMarker::Shape::Sphere);
  EXPECT_EQ(markers[0].color, GizmosWayPointShower::kFirstColor);
  EXPECT_EQ(markers[1].shape, GuideMarker::Shape::Cube);
  EXPECT_EQ(markers[1].color, guide->GizmosColor);
  EXPECT_EQ(markers[3].color, GizmosWayPointShower::kLastColor);
}

}  // namespace
}  // namespace game::testing
