// The authored pieces play together: the driver reaches the door trigger and boards, each bay
// takes the bus, the passengers walk their paths into the seats and the last stop completes the
// level. The bus is set down on each bay instead of being driven there.

#include <gtest/gtest.h>

#include "bus/PlayerHandler.h"
#include "content/assembly/RouteGuide.h"
#include "content/assembly/SceneRegistration.h"
#include "level/LevelControlling.h"
#include "level/LevelWiseControllingCity.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "state/PlayerPrefsHandler.h"
#include "state/UiObjectController.h"

namespace content {
namespace {

class ContentPlaythrough : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Frame(1.0f / 60);
  }
  engine::Engine engine;
};

TEST_P(ContentPlaythrough, LevelCompletesStopByStop) {
  const auto [mode, level] = GetParam();
  ASSERT_EQ(RegisterScenes(engine, DefaultDataDir()), std::nullopt);
  game::PlayerPrefsHandler prefs(engine.Prefs());
  prefs.SetSelectedMode(mode);
  prefs.SetSelectedLevel(level);
  ASSERT_TRUE(engine.Tree().LoadSceneNow("GamePlay 1"));
  Seconds(1.5f);
  auto* controller = game::LevelControlling::Instance(engine);
  auto* layout = game::LevelWiseControllingCity::Instance(engine);
  ASSERT_TRUE(controller && layout);
  auto* guide = layout->GetObject().GetComponent<RouteGuide>();
  ASSERT_NE(guide, nullptr);

  // Walk in: put the driver on the door approach and let the boarding cut-scene run.
  engine::Object* driver = controller->driver.Get();
  driver->GetTransform().SetPosition(guide->DoorApproach());
  Seconds(5);
  auto* bus = game::PlayerHandler::Instance(engine);
  ASSERT_NE(bus, nullptr);
  ASSERT_TRUE(bus->parkingState) << "the driver boarded";
  EXPECT_FALSE(driver->ActiveSelf());

  const size_t stops = layout->vehicleParkPos.size();
  for (size_t stop = 0; stop < stops; ++stop) {
    SCOPED_TRACE("stop " + std::to_string(stop));
    engine::Transform& bay = *controller->parkingPointObject;
    ASSERT_TRUE(bay.GetObject().ActiveInHierarchy());
    EXPECT_LT(engine::Vec3::Distance(bay.Position(), layout->vehicleParkPos[stop]->Position()), 0.01f);
    bus->GetTransform().SetPosition(bay.Position());
    bus->GetTransform().SetRotation(bay.Rotation());
    Seconds(stop + 1 == stops ? 10 : 14);  // gauge, passengers boarding, hand-back
    EXPECT_EQ(bus->parkingNumber, static_cast<int>(stop + 1));
  }
  EXPECT_EQ(controller->passengerNo, 3);
  EXPECT_TRUE(game::UiObjectController::Instance(engine)->levelCompletePanel->ActiveSelf());
}

std::vector<std::pair<int, int>> EveryLevel() {
  std::vector<std::pair<int, int>> levels;
  for (int mode = 0; mode < 2; ++mode)
    for (int level = 0; level < 10; ++level) levels.emplace_back(mode, level);
  return levels;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ContentPlaythrough, ::testing::ValuesIn(EveryLevel()));

}  // namespace
}  // namespace content
