// Each engine holds its own instance slots: two gameplay scenes side by side in one process
// each find their own level controller, HUD registry and bus, also while the other reloads
// or goes away.

#include <gtest/gtest.h>

#include <memory>

#include "bus/PlayerHandler.h"
#include "content/assembly/SceneRegistration.h"
#include "level/LevelControlling.h"
#include "platform/engine/Engine.h"
#include "state/PlayerPrefsHandler.h"
#include "state/UiObjectController.h"

namespace game {
namespace {

// Builds an engine with the game's scenes and loads gameplay at once. Mode and level go into the
// prefs before the load, so that the scene comes up with them: mode 0 is the city, mode 1
// off-road. The checks are EXPECT because ASSERT needs a function returning void.
std::unique_ptr<engine::Engine> GameplayEngine(int mode, int level) {
  auto engine = std::make_unique<engine::Engine>();
  EXPECT_EQ(content::RegisterScenes(*engine, content::DefaultDataDir()), std::nullopt);
  PlayerPrefsHandler prefs(engine->Prefs());
  prefs.SetSelectedMode(mode);
  prefs.SetSelectedLevel(level);
  EXPECT_TRUE(engine->Tree().LoadSceneNow("GamePlay 1"));
  return engine;
}

void Frames(engine::Engine& engine, int count) {
  for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60);
}

/// Every slot of `engine` names a component of `engine`'s own scene.
void ExpectOwnSlots(engine::Engine& engine) {
  LevelControlling* level = LevelControlling::Instance(engine);
  UiObjectController* ui = UiObjectController::Instance(engine);
  PlayerHandler* bus = PlayerHandler::Instance(engine);
  // Stops before a null pointer is used below, but leaves only this helper: the calling test goes
  // on.
  ASSERT_TRUE(level && ui && bus);
  EXPECT_EQ(&level->GetEngine(), &engine);
  EXPECT_EQ(&ui->GetEngine(), &engine);
  EXPECT_EQ(&bus->GetEngine(), &engine);
}

TEST(InstanceSlots, TwoEnginesEachFindTheirOwnComponents) {
  auto city = GameplayEngine(0, 1);
  auto offroad = GameplayEngine(1, 0);
  // Taking turns, 20 frames each for three rounds, gives a slot shared between the engines the
  // chance to show up as the other engine's component.
  for (int round = 0; round < 3; ++round) {
    Frames(*city, 20);
    Frames(*offroad, 20);
  }
  ExpectOwnSlots(*city);
  ExpectOwnSlots(*offroad);
  EXPECT_TRUE(LevelControlling::Instance(*city)->cityMode);
  EXPECT_TRUE(LevelControlling::Instance(*offroad)->offRoadMode);
  EXPECT_NE(PlayerHandler::Instance(*city), PlayerHandler::Instance(*offroad));
}

TEST(InstanceSlots, OneEngineReloadingOrGoingAwayLeavesTheOthersSlots) {
  auto first = GameplayEngine(0, 0);
  auto second = GameplayEngine(0, 2);
  Frames(*first, 5);
  Frames(*second, 5);
  // Handles go empty when their component is destroyed, so they can still be asked after a reload,
  // when a plain pointer would dangle.
  engine::Handle<LevelControlling> secondLevel(LevelControlling::Instance(*second));
  engine::Handle<UiObjectController> firstUi(UiObjectController::Instance(*first));

  ASSERT_TRUE(first->Tree().LoadScene("GamePlay 1"));
  Frames(*first, 2);
  EXPECT_FALSE(firstUi) << "the reload freed the first engine's registry";
  ExpectOwnSlots(*first);
  // The very component from before, not just any: the other engine's reload must not have replaced
  // it.
  EXPECT_EQ(LevelControlling::Instance(*second), secondLevel.Get());

  // Now the whole first engine goes while the second keeps running.
  first.reset();
  Frames(*second, 5);
  EXPECT_EQ(LevelControlling::Instance(*second), secondLevel.Get());
  ExpectOwnSlots(*second);
}

}  // namespace
}  // namespace game
