#include <gtest/gtest.h>

#include "bus/BusFixture.h"
#include "bus/LevelFailed.h"
#include "bus/PlayerHandler.h"
#include "platform/render/MeshRenderer.h"
#include "state/StopPlan.h"

namespace game::testing {
namespace {

class PlayerHandlerTest : public BusFixture {
 protected:
  bool BayOn() const { return scene_.parkingPoint->ActiveSelf(); }
  void ParkAtStop(int stop, float yaw) {
    Layout().SettingParkingPosition(stop);
    PlaceBusOnBay(yaw);
    StepUntil([&] { return !BayOn(); });
  }
};

TEST_F(PlayerHandlerTest, BackwardsBusParksOnThe201stStepAndEndsFacingTheBay) {
  Boot();
  Layout().SettingParkingPosition(0);
  const float bayYaw = 45;
  PlaceBusOnBay(bayYaw + 180);

  StepUntil([&] { return LogCount("ParkProperly") == 200; });
  EXPECT_TRUE(BayOn());
  EXPECT_FLOAT_EQ(Bus().parkingAmount, 0.9999992f);
  EXPECT_TRUE(Bus().Body()->IsKinematic());
  EXPECT_FALSE(On(Ui().gamePlayControlsPanel));

  StepUntil([&] { return !BayOn(); });
  EXPECT_EQ(LogCount("ParkProperly"), 201);
  EXPECT_EQ(LogCount("Parking :1"), 1);
  EXPECT_FALSE(Bus().directionSet);
  const engine::Vec3 bay = scene_.parkingPoint->GetTransform().Position();
  const engine::Vec3 bus = BusObject().GetTransform().Position();
  EXPECT_FLOAT_EQ(bus.x, bay.x);
  EXPECT_FLOAT_EQ(bus.z, bay.z);
  EXPECT_NEAR(engine::Vec3::Dot(BusObject().GetTransform().Forward(), scene_.parkingPoint->GetTransform().Forward()),
              1.0f, 1e-5f);
}

TEST_F(PlayerHandlerTest, DoorSequenceOpensAtHalfSecondAndResetsGaugeAtOneSecond) {
  Boot();
  ParkAtStop(0, 45);
  EXPECT_TRUE(Ui().blinkImg->GetObject().ActiveSelf());
  EXPECT_TRUE(Bus().parkOneTime);
  Seconds(0.55);
  EXPECT_TRUE(Bus().animatorDoor->GetBool("door_open"));
  EXPECT_TRUE(On(Bus().cutSceneCamEntering));
  EXPECT_FALSE(On(Controller().vehicleCam));
  EXPECT_FALSE(Ui().blinkImg->GetObject().ActiveSelf());
  EXPECT_EQ(observer_.Plays("doorOpen"), 0);
  Seconds(0.5);
  EXPECT_EQ(observer_.Plays("doorOpen"), 1);
  EXPECT_FALSE(Bus().parkOneTime);
  EXPECT_EQ(Bus().parkingAmount, 0.0f);
  EXPECT_EQ(Ui().parkingImgFill->FillAmount(), 0.0f);
}

TEST_F(PlayerHandlerTest, SeveralCollidersOfTheBusCountTheStopOnce) {
  busColliders = 3;
  Boot();
  Layout().SettingParkingPosition(0);
  PlaceBusOnBay(45);
  StepUntil([&] { return LogCount("Parking :1") > 0; });
  EXPECT_EQ(Bus().parkingNumber, 1);
  EXPECT_EQ(LogCount("Parking :1"), 3);  // every entry writes the line
  StepUntil([&] { return !BayOn(); });
  EXPECT_EQ(Bus().parkingNumber, 1);
}

TEST(StopPlanTest, LevelsFollowTheirPlansInBothModes) {
  struct Case {
    int mode, level;
    StopPlan plan;
  };
  const Case cases[] = {
      {0, 0, StopPlan::SingleStop}, {0, 3, StopPlan::SingleStop}, {0, 4, StopPlan::TwoStop},
      {0, 9, StopPlan::SingleStop}, {0, 10, StopPlan::TwoStop},   {0, -1, StopPlan::TwoStop},
      {1, 4, StopPlan::SingleStop}, {1, 5, StopPlan::TwoStop},    {1, -3, StopPlan::TwoStop},
      {2, 0, StopPlan::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StopPlanFor(c.mode, c.level), c.plan) << "mode " << c.mode << " level " << c.level;
}

TEST_F(PlayerHandlerTest, StopsDispatchTheirPassengersByPlan) {
  struct Case {
    int mode, levelNo, stop;
    std::vector<bool> dispatched;
  };
  // Mode 1 level 0 has three passengers; city level 0 has two (passenger 2 is missing).
  const Case cases[] = {
      {1, 0, 1, {true, true, true}},    {1, 5, 1, {true, true, false}}, {1, 5, 2, {false, false, true}},
      {1, 5, 3, {false, false, false}}, {0, 0, 1, {true, true}},        {0, 4, 1, {true, true}},
  };
  for (const Case& c : cases) {
    Store("SelectedMode", c.mode);
    Boot();
    Bus().levelNo = c.levelNo;
    Bus().parkingNumber = c.stop - 1;
    ParkAtStop(0, 45);
    auto& passengers = Layout().civilainsToPick;
    ASSERT_EQ(passengers.size(), c.dispatched.size());
    for (size_t i = 0; i < passengers.size(); ++i)
      EXPECT_EQ(passengers[i]->GetComponent<PassengerController>()->Enabled(), c.dispatched[i])
          << "mode " << c.mode << " level " << c.levelNo << " stop " << c.stop << " passenger " << i;
  }
}

TEST_F(PlayerHandlerTest, LastStopSendsPassengersOutAndCompletesTheLevelThreeSecondsLater) {
  Store("SelectedMode", 1);
  Boot();
  Bus().parkingNumber = 2;  // stops 1 and 2 done; the route has three
  ParkAtStop(2, 45);
  EXPECT_TRUE(Bus().levelComplete);
  Seconds(2.9);
  EXPECT_FALSE(On(Ui().levelCompletePanel));
  Seconds(0.2);
  EXPECT_TRUE(On(Ui().levelCompletePanel));
  EXPECT_EQ(Prefs().CoinsEarned(), 500);
}

TEST_F(PlayerHandlerTest, TheBusIsTheSelectedVehiclesOnlyWhileItRuns) {
  Boot();
  ASSERT_NE(PlayerHandler::Instance(engine_), nullptr);
  EXPECT_EQ(&BusObject(), Controller().SelectedVehicle());
  // Every vehicle carries a bus; only the selected one runs, and a freed bus is no bus.
  engine::Object& selected = BusObject();
  engine_.Tree().Destroy(selected);
  Frames(1);
  EXPECT_EQ(PlayerHandler::Instance(engine_), engine_.Tree().FindObjectOfType<PlayerHandler>());
  EXPECT_EQ(PlayerHandler::Instance(engine_), nullptr);
}

TEST_F(PlayerHandlerTest, StartUpSilencesTheBusAndHandsItTheDummyDriver) {
  Boot();
  EXPECT_TRUE(Bus().vehicelAudioOff.Is(scene_.busAudio[0].Get()));
  EXPECT_FALSE(scene_.busAudio[0]->ActiveSelf());
  engine::Object& dummy = *Controller().dummyDriver;
  EXPECT_NE(dummy.Parent(), &BusObject());
  Seconds(1.15);
  EXPECT_EQ(dummy.Parent(), &BusObject());
}

TEST_F(PlayerHandlerTest, DistanceReadoutIsAWholeNumberOnceTheDriverBoarded) {
  Boot();
  Layout().SettingParkingPosition(0);
  const engine::Vec3 bay = scene_.parkingPoint->GetTransform().Position();
  BusObject().GetTransform().SetPosition(bay + engine::Vec3{0, 0, 120.6f});
  Frames(1);
  EXPECT_EQ(Label(Ui().distRemaining), "");
  Bus().parkingState = true;
  Frames(1);
  EXPECT_EQ(Label(Ui().distRemaining), "121");
}

// A coin box or checkpoint pays once, even when a second collider of the bus enters it while
// it lingers for its last second.
TEST_F(PlayerHandlerTest, PickupsPayOnceAndSwitchOffAfterASecond) {
  busColliders = 2;
  engine::Handle<engine::Object> box, checkPoint;
  moreContent = [&](engine::Engine& e) {
    box = &e.Tree().CreateObject("CoinBox");
    box->SetTag("CoinBox");
    box->GetTransform().SetPosition({500, 0, 500});
    box->AddComponent<engine::Collider>().isTrigger = true;
    for (int i = 0; i < 3; ++i) e.Tree().CreateObject("part" + std::to_string(i), box.Get()).SetActive(i != 0);
    checkPoint = &e.Tree().CreateObject("CheckPoint");
    checkPoint->SetTag("CheckPoint");
    checkPoint->GetTransform().SetPosition({600, 0, 500});
    checkPoint->AddComponent<engine::Collider>().isTrigger = true;
    checkPoint->AddComponent<engine::MeshRenderer>();
    e.Tree().CreateObject("flag", checkPoint.Get()).SetActive(false);
  };
  Store("Coins", 7);
  Boot();
  BusObject().GetTransform().SetPosition({500, 0, 500});
  Frames(4);
  EXPECT_EQ(Prefs().CoinsEarned(), 27);
  EXPECT_EQ(Label(Ui().coinsScoreTxt), "27");
  EXPECT_TRUE(box->Child(0).ActiveSelf());
  EXPECT_FALSE(box->Child(1).ActiveSelf());
  EXPECT_EQ(observer_.Plays("coinPickSound"), 1);

  BusObject().GetTransform().SetPosition({600, 0, 500});
  Frames(4);
  EXPECT_EQ(Prefs().CoinsEarned(), 37);
  EXPECT_FALSE(checkPoint->GetComponent<engine::MeshRenderer>()->Enabled());
  EXPECT_TRUE(checkPoint->Child(0).ActiveSelf());

  Seconds(1.1);
  EXPECT_FALSE(box->ActiveSelf());
  EXPECT_FALSE(checkPoint->ActiveSelf());
  EXPECT_EQ(Prefs().CoinsEarned(), 37);
}

TEST_F(PlayerHandlerTest, WaterHazardsAndADryTankFailTheLevelAndTheFailedScreenSaysWhich) {
  engine::Handle<engine::Object> water, hazard;
  moreContent = [&](engine::Engine& e) {
    water = &e.Tree().CreateObject("Lake");
    water->SetTag("Water");
    water->GetTransform().SetPosition({700, 0, 0});
    water->AddComponent<engine::Collider>().isTrigger = true;
    hazard = &e.Tree().CreateObject("Rock");
    hazard->GetTransform().SetPosition({800, 0, 0});
    hazard->AddComponent<engine::Collider>().isTrigger = true;
    hazard->AddComponent<LevelFailed>();
  };
  struct Case {
    const char* what;
    engine::Vec3 at;
    float tank;
    const char* cause;
  } cases[] = {
      {"into the lake", {700, 0, 0}, 100, "Drove into water"},
      {"onto the rock", {800, 0, 0}, 100, "Hit a hazard"},
      {"dry on open ground", {600, 0, 0}, 0.005f, "Out of fuel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_.Schedule().SetTimeScale(1);  // the last failure left the end-screen scale behind
    Boot();
    BusObject().GetTransform().SetPosition(c.at);
    Tank().fuel = c.tank;
    Frames(4);
    EXPECT_TRUE(On(Ui().levelFailPanel));
    EXPECT_EQ(Label(Ui().lfCauseTxt), c.cause);
  }
}

TEST_F(PlayerHandlerTest, RouteWithMissingPathsAndArrowsNeverCrashes) {
  Store("SelectedMode", 1);
  Boot();
  Layout().arrowsPickPointWise.resize(1);
  Bus().pathForPassenger.clear();
  ParkAtStop(0, 45);
  Seconds(1);
  EXPECT_EQ(Bus().parkingNumber, 1);
  EXPECT_EQ(Bus().PassengerPath(0), nullptr);
  EXPECT_EQ(Bus().PassengerPath(-1), nullptr);
}

}  // namespace
}  // namespace game::testing
