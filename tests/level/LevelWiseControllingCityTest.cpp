/*
 * Checks how a level's layout places the vehicle, the driver and the passengers when the level is
 * switched on, and how it answers requests for a parking stop or a passenger. Boot switches on the
 * stored level, which triggers the placement; later calls go to the layout directly. Poses are
 * compared with the fixture's markers, and bad numbers are counted through the observer's errors.
 */
#include "level/LevelFixture.h"
#include "level/LevelWiseControllingCity.h"

namespace game::testing {
namespace {

using LevelWiseControllingCityTest = LevelFixture;

// Compares the position on each axis but only the yaw of the rotation. The angles are compared as
// plain numbers, so 0 and 360 would count as different; the fixture's yaws keep clear of that
// point.
void ExpectAt(const engine::Object& object, const engine::Transform& pose) {
  const engine::Vec3 at = object.GetTransform().Position();
  const engine::Vec3 want = pose.Position();
  EXPECT_NEAR(at.x, want.x, 1e-4);
  EXPECT_NEAR(at.y, want.y, 1e-4);
  EXPECT_NEAR(at.z, want.z, 1e-4);
  EXPECT_NEAR(object.GetTransform().EulerAngles().y, pose.EulerAngles().y, 1e-2);
}

TEST_F(LevelWiseControllingCityTest, SwitchingTheLevelOnPlacesVehicleDriverAndPassengers) {
  // Picks the second vehicle to show that the selected one is placed, not simply the first.
  Store("SelectedVehicle", 1);
  Boot();
  LevelWiseControllingCity& layout = *scene_.cityLayout0;
  EXPECT_EQ(LevelWiseControllingCity::Instance(engine_), &layout);
  ExpectAt(*scene_.vehicles[1], *layout.startPos);
  ExpectAt(*scene_.driver, *layout.driverPos);
  // Without this an empty list would skip the loop and the test would pass with nothing checked.
  ASSERT_EQ(scene_.passengers.size(), 2u);
  for (size_t i = 0; i < scene_.passengers.size(); ++i) {
    EXPECT_TRUE(On(scene_.passengers[i]));
    ExpectAt(*scene_.passengers[i], *layout.passengerPickPos[i]);
  }
}

TEST_F(LevelWiseControllingCityTest, LevelWithoutPassengersPlacesOnlyVehicleAndDriver) {
  Store("SelectedLevelSelectedMode", 1);
  Boot();
  // scene_.cityLayout0 belongs to level 0, so the layout of level 1 is fetched from its object.
  auto* layout = scene_.cityLevels[1]->GetComponent<LevelWiseControllingCity>();
  ASSERT_NE(layout, nullptr);
  EXPECT_TRUE(layout->civilainsToPick.empty());
  ExpectAt(*scene_.vehicles[0], *layout->startPos);
  ExpectAt(*scene_.driver, *layout->driverPos);
  EXPECT_TRUE(observer_.errors.empty());
}

TEST_F(LevelWiseControllingCityTest, SwitchingOffAndOnRepeatsThePlacement) {
  Boot();
  LevelWiseControllingCity& layout = *scene_.cityLayout0;
  // Both are moved well away from their markers, so the checks pass only if switching the level on
  // again repeats the placement.
  scene_.passengers[0]->GetTransform().SetPosition({-40, 0, -40});
  scene_.vehicles[0]->GetTransform().SetPosition({70, 0, 70});
  scene_.cityLevels[0]->SetActive(false);
  scene_.cityLevels[0]->SetActive(true);
  ExpectAt(*scene_.passengers[0], *layout.passengerPickPos[0]);
  ExpectAt(*scene_.vehicles[0], *layout.startPos);
}

TEST_F(LevelWiseControllingCityTest, ParkingPositionMovesTheBayAndLeavesEarlierArrowsOn) {
  Boot();
  LevelWiseControllingCity& layout = *scene_.cityLayout0;
  // Each call switches on its own arrow and leaves the others alone: after 1 and then 2 both are
  // lit, while 0, never asked for, stays off. The single bay ends at the last stop.
  layout.SettingParkingPosition(1);
  layout.SettingParkingPosition(2);
  EXPECT_FALSE(On(layout.arrowsPickPointWise[0]));
  EXPECT_TRUE(On(layout.arrowsPickPointWise[1]));
  EXPECT_TRUE(On(layout.arrowsPickPointWise[2]));
  EXPECT_TRUE(On(scene_.parkingPoint));
  ExpectAt(*scene_.parkingPoint, *layout.vehicleParkPos[2]);
}

TEST_F(LevelWiseControllingCityTest, NumbersOutsideTheAuthoredListsAreReportedNotFollowed) {
  Boot();
  LevelWiseControllingCity& layout = *scene_.cityLayout0;
  // There are three stops and two passengers, so 3 and 2 are the first numbers past the end. Each
  // of the four calls adds one error.
  layout.SettingParkingPosition(3);
  layout.SettingParkingPosition(-1);
  layout.PassengerControlFunc(2);
  layout.PassengerControlFunc(-1);
  EXPECT_EQ(observer_.errors.size(), 4u);
  // Leaves two passengers with one waiting place. Switching the level on again then reports one
  // more error, for the second passenger.
  layout.passengerPickPos.pop_back();
  scene_.cityLevels[0]->SetActive(false);
  scene_.cityLevels[0]->SetActive(true);
  EXPECT_EQ(observer_.errors.size(), 5u) << "a passenger without a waiting place";
}

TEST_F(LevelWiseControllingCityTest, ReleasingAPassengerEnablesItsWalkerAndGivesItItsPath) {
  Boot();
  auto& bus = *scene_.vehicles[0]->GetComponent<PlayerHandler>();
  engine::Object& pathObject = engine_.Tree().CreateObject("path1");
  auto& path = pathObject.AddComponent<engine::Path>();
  // The bus lists its paths by passenger number. Passenger 1 takes the second entry, so the empty
  // first one is not used here.
  bus.pathForPassenger = {nullptr, &path};
  scene_.cityLayout0->PassengerControlFunc(1);
  EXPECT_TRUE(scene_.passengers[1]->GetComponent<PassengerController>()->Enabled());
  EXPECT_FALSE(scene_.passengers[0]->GetComponent<PassengerController>()->Enabled());
  EXPECT_EQ(scene_.passengers[1]->GetComponent<engine::PathMover>()->GetPath(), &path);
}

}  // namespace
}  // namespace game::testing
