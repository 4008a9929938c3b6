// The ghost's draw list, gathered from a real bus of the level: its outside and nothing of its
// cab, moving with the bus's transform, and nothing for a bus that is not running. Its opacity
// beside the player's bus: faint while the two overlap, whole once apart.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

#include "content/assembly/SceneRegistration.h"
#include "level/LevelControlling.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderLayer.h"
#include "render/GhostDraws.h"
#include "state/PlayerPrefsHandler.h"

namespace render::testing {
namespace {

using engine::Vec3;

Vec3 Centre(const Matrix4& model) { return {model.At(0, 3), model.At(1, 3), model.At(2, 3)}; }

/// The running mesh renderers below `object`, those of the cab apart from the rest.
void SortMeshes(const engine::Object& object, bool inCab, std::set<const engine::MeshRenderer*>& outside,
                std::set<const engine::MeshRenderer*>& cab) {
  if (!object.ActiveInHierarchy()) return;
  if (const auto* marked = object.GetComponent<engine::RenderLayer>()) inCab = marked->layer == engine::layer::kCockpit;
  for (const auto& component : object.Components())
    if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component.get()); mesh && mesh->Running())
      (inCab ? cab : outside).insert(mesh);
  for (const auto& child : object.Children()) SortMeshes(*child, inCab, outside, cab);
}

class GhostDrawList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(content::RegisterScenes(engine_, content::DefaultDataDir()), std::nullopt);
    game::PlayerPrefsHandler(engine_.Prefs()).SetSelectedMode(0);
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("GamePlay 1"));
    engine_.Frame(1.0f / 60);
    auto* controller = game::LevelControlling::Instance(engine_);
    ASSERT_NE(controller, nullptr);
    bus_ = controller->SelectedVehicle();
    ASSERT_NE(bus_, nullptr);
  }
  void Collect() {
    const engine::Object* const buses[] = {bus_};
    draws_.Collect(buses, 0);
  }

  engine::Engine engine_;
  engine::Object* bus_ = nullptr;
  GhostDraws draws_;
};

TEST_F(GhostDrawList, HoldsTheBussOutsideAndNothingOfItsCab) {
  std::set<const engine::MeshRenderer*> outside, cab;
  SortMeshes(*bus_, false, outside, cab);
  ASSERT_FALSE(cab.empty()) << "the bus has a cab to leave out";
  Collect();
  // Lamps that are off and the like are hidden by their part motions, as in the world.
  EXPECT_GT(draws_.Meshes().size(), outside.size() * 3 / 4);
  for (const GhostDraws::Mesh& mesh : draws_.Meshes()) {
    EXPECT_TRUE(outside.count(mesh.renderer)) << "only the bus's outside";
    EXPECT_LT((Centre(mesh.model) - bus_->GetTransform().Position()).Length(), 12) << "a part of the bus, beside it";
  }
  ASSERT_EQ(draws_.Marks().size(), 1u);
  EXPECT_EQ(draws_.Marks()[0].count, draws_.Meshes().size());
}

TEST_F(GhostDrawList, FollowsTheBusAsItMovesAndTurns) {
  Collect();
  const std::vector<GhostDraws::Mesh> before = draws_.Meshes();
  engine::Transform& pose = bus_->GetTransform();
  const Vec3 from = pose.Position(), shift{14, 0, -6};
  pose.SetPosition(from + shift);
  Collect();
  ASSERT_EQ(draws_.Meshes().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    const Vec3 moved = Centre(draws_.Meshes()[i].model) - Centre(before[i].model);
    EXPECT_NEAR((moved - shift).Length(), 0, 1e-3f) << "mesh " << i;
  }
  EXPECT_NEAR((draws_.Marks()[0].position - (from + shift)).Length(), 0, 1e-3f);

  // Turned about its root, the parts keep their distance from it and the map mark its heading.
  const float heading = pose.EulerAngles().y;
  pose.SetRotation(engine::Quat::Euler(0, heading + 90, 0));
  const std::vector<GhostDraws::Mesh> straight = draws_.Meshes();
  Collect();
  for (size_t i = 0; i < straight.size(); ++i)
    EXPECT_NEAR((Centre(draws_.Meshes()[i].model) - pose.Position()).Length(),
                (Centre(straight[i].model) - pose.Position()).Length(), 1e-2f);
  EXPECT_NEAR(std::fmod(draws_.Marks()[0].headingDegrees - heading + 360, 360.0f), 90, 0.1f);
}

TEST_F(GhostDrawList, IsEmptyForNoBusOrOneSwitchedOff) {
  draws_.Collect({}, 0);
  EXPECT_TRUE(draws_.Meshes().empty());
  EXPECT_TRUE(draws_.Marks().empty());
  bus_->SetActive(false);
  Collect();
  EXPECT_TRUE(draws_.Meshes().empty());
  EXPECT_TRUE(draws_.Marks().empty());
}

TEST(GhostOpacity, IsFaintWhileItOverlapsThePlayersBusAndWholeOnceApart) {
  struct Case {
    float apart;  ///< units between the two buses' roots
    float low, high;
  };
  for (const Case& c :
       {Case{0, 0.25f, 0.25f}, Case{1, 0.25f, 0.25f}, Case{3, 0.3f, 0.9f}, Case{5, 1, 1}, Case{40, 1, 1}}) {
    const float opacity = GhostDraws::OpacityBeside({c.apart, 0, 0}, {0, 0, 0});
    EXPECT_GE(opacity, c.low - 1e-5f) << c.apart;
    EXPECT_LE(opacity, c.high + 1e-5f) << c.apart;
  }
  EXPECT_FLOAT_EQ(GhostDraws::OpacityBeside({3, 7, 0}, {0, 0, 0}), GhostDraws::OpacityBeside({3, 0, 0}, {0, 0, 0}))
      << "on a slope, only the ground's distance counts";
}

}  // namespace
}  // namespace render::testing
