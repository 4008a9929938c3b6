// The worlds are closed: a bus driven flat out for a minute, straight down the city avenue or
// in any direction across the open ground, and a driver walking at the edge, all stay inside
// the play area, stopped by the edge rather than by anything on the way.

#include <gtest/gtest.h>

#include <cmath>

#include "bus/PlayerHandler.h"
#include "content/assembly/RouteGuide.h"
#include "content/assembly/SceneRegistration.h"
#include "content/data/ContentLoader.h"
#include "level/LevelControlling.h"
#include "level/LevelWiseControllingCity.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "state/PlayerPrefsHandler.h"

namespace content {
namespace {

constexpr float kFrame = 1.0f / 60;

class WorldEdge : public ::testing::Test {
 protected:
  void Boot(int mode, int level) {
    ASSERT_EQ(RegisterScenes(engine, DefaultDataDir()), std::nullopt);
    auto loaded = LoadContent(DefaultDataDir());
    ASSERT_TRUE(loaded.content.has_value());
    area = loaded.content->world.PlayArea(static_cast<Mode>(mode));
    game::PlayerPrefsHandler prefs(engine.Prefs());
    prefs.SetSelectedMode(mode);
    prefs.SetSelectedLevel(level);
    ASSERT_TRUE(engine.Tree().LoadSceneNow("GamePlay 1"));
    Seconds(1.5f);
    controller = game::LevelControlling::Instance(engine);
    ASSERT_NE(controller, nullptr);
  }
  void Board() {
    auto* guide = game::LevelWiseControllingCity::Instance(engine)->GetObject().GetComponent<RouteGuide>();
    controller->driver->GetTransform().SetPosition(guide->DoorApproach());
    Seconds(5);
    ASSERT_TRUE(game::PlayerHandler::Instance(engine)->parkingState) << "the driver boarded";
  }
  /// Takes away what could stop or end a run before the edge does: the level's water, hazards,
  /// traffic and scenery, and the world's own hills and trees.
  void ClearTheWay() {
    engine::Object& level = game::LevelWiseControllingCity::Instance(engine)->GetObject();
    for (const char* part : {"Water", "Hazards", "Traffic", "Scenery", "StoppingZones"})
      if (engine::Object* child = level.FindChild(part)) child->SetActive(false);
    if (engine::Object* hills = controller->offRoadMode->FindChild("Hills")) hills->SetActive(false);
  }
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Frame(kFrame);
  }
  /// Full throttle, wheel straight, for `seconds`; returns where the bus got to.
  engine::Vec3 FlatOut(float seconds) {
    engine::VehicleController* bus = controller->SelectedVehicleController();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      bus->SetInputs(1, 0, 0);
      engine.Frame(kFrame);
      EXPECT_TRUE(area.Contains(bus->GetTransform().Position())) << "left at frame " << i;
      if (::testing::Test::HasFailure()) break;
    }
    return bus->GetTransform().Position();
  }

  engine::Engine engine;
  game::LevelControlling* controller = nullptr;
  Area area;
};

TEST_F(WorldEdge, CityAvenueEndsAtTheEdgeBuildings) {
  Boot(0, 0);
  Board();
  ASSERT_FALSE(controller->LevelEnded());
  const engine::Vec3 end = FlatOut(60);
  EXPECT_FALSE(controller->LevelEnded()) << "nothing on the avenue ended the run";
  EXPECT_GT(end.z, area.maxZ - 12) << "the bus drove up to the edge";
}

TEST_F(WorldEdge, OffroadGroundIsClosedInEveryDirection) {
  Boot(1, 0);
  Board();
  ClearTheWay();
  engine::Object& bus = controller->SelectedVehicleController()->GetObject();
  for (float yaw = 0; yaw < 360; yaw += 45) {
    SCOPED_TRACE("heading " + std::to_string(static_cast<int>(yaw)));
    bus.GetTransform().SetPosition({0, 0, 0});
    bus.GetTransform().SetEulerAngles({0, yaw, 0});
    controller->SelectedVehicleController()->fuel = 100;  // a minute flat out takes about 43
    Seconds(0.5f);
    const engine::Vec3 end = FlatOut(60);
    const float nearest = std::min({end.x - area.minX, area.maxX - end.x, end.z - area.minZ, area.maxZ - end.z});
    EXPECT_LT(nearest, 12) << "the bus drove up to the edge";
    EXPECT_EQ(engine.Schedule().TimeScale(), 1) << "no offer or end screen held the bus";
    if (HasFailure()) break;
  }
  EXPECT_FALSE(controller->LevelEnded());
}

TEST_F(WorldEdge, DriverOnFootCannotWalkOut) {
  Boot(1, 0);
  engine::Object& driver = *controller->driver;
  auto* body = driver.GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  const engine::Vec3 outwards[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const engine::Vec3 out : outwards) {
    const engine::Vec3 start{out.x * (area.maxX - 5), 0, out.z * (area.maxZ - 5)};
    driver.GetTransform().SetPosition(start);
    engine.Frame(kFrame);
    for (int i = 0; i < 600; ++i) {  // ten seconds at a brisk walk
      body->MovePosition(driver.GetTransform().Position() + out * 0.15f);
      engine.Frame(kFrame);
    }
    EXPECT_TRUE(area.Contains(driver.GetTransform().Position()))
        << "walked out towards " << out.x << "," << out.z << " to " << driver.GetTransform().Position().x << ","
        << driver.GetTransform().Position().z;
  }
}

}  // namespace
}  // namespace content
