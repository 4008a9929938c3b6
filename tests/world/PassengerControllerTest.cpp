#include <gtest/gtest.h>

#include "bus/BusFixture.h"
#include "platform/physics/Rigidbody.h"
#include "world/PassengerController.h"

namespace game::testing {
namespace {

// Off-road level 0: three passengers, a single-stop level.
class PassengerControllerTest : public BusFixture {
 protected:
  void SetUp() override {
    Store("SelectedMode", 1);
    Boot();
    Layout().SettingParkingPosition(0);
  }
  PassengerController& Walker(size_t i) { return *Layout().civilainsToPick[i]->GetComponent<PassengerController>(); }
  /// Dispatches the walker the way the layout does and runs its first frame.
  PassengerController& Dispatch(size_t i, int levelNo = 0) {
    PassengerController& walker = Walker(i);
    walker.SetEnabled(true);
    walker.levelNo = levelNo;
    Frames(1);
    return walker;
  }
  engine::Vec3 Bay() { return scene_.parkingPoint->GetTransform().Position(); }
  engine::Vec3 Stop(size_t k) { return Layout().vehicleParkPos[k]->Position(); }
  bool Arrow(size_t k) { return Layout().arrowsPickPointWise[k]->ActiveSelf(); }
  void FreezeBusAtStop() {
    Bus().Body()->SetKinematic(true);
    Ui().gamePlayControlsPanel->SetActive(false);
    Controller().vehicleCam->SetActive(false);
    Bus().animatorDoor->SetBool("door_open", true);
  }
};

TEST_F(PassengerControllerTest, SingleStopLevelMovesOnAtTheThirdSeatAndHandsBackLater) {
  FreezeBusAtStop();
  for (size_t i = 0; i < 2; ++i) {
    Dispatch(i).SitNow();
    EXPECT_EQ(Controller().passengerNo, static_cast<int>(i) + 1);
    EXPECT_EQ(Bay(), Stop(0));
  }
  Dispatch(2).SitNow();
  EXPECT_EQ(Controller().passengerNo, 3);
  EXPECT_EQ(Bay(), Stop(1));
  EXPECT_FALSE(Arrow(0));
  EXPECT_TRUE(Arrow(1));
  EXPECT_EQ(LogCount("PassengerNo :3"), 0);

  Seconds(1.45);
  EXPECT_FALSE(On(Ui().gamePlayControlsPanel));
  EXPECT_TRUE(Bus().Body()->IsKinematic());
  Seconds(0.1);
  EXPECT_TRUE(On(Ui().gamePlayControlsPanel));
  EXPECT_TRUE(On(Controller().vehicleCam));
  EXPECT_FALSE(Bus().Body()->IsKinematic());
  EXPECT_FALSE(Bus().animatorDoor->GetBool("door_open"));
  EXPECT_TRUE(scene_.busAudio[0]->ActiveSelf());
  EXPECT_EQ(observer_.Plays("doorClose"), 1);
}

TEST_F(PassengerControllerTest, TwoStopLevelLogsEverySeatAndMovesOnAtTheSecondAndThird) {
  Store("Sound", 1);
  Dispatch(0, 5).SitNow();
  EXPECT_EQ(LogCount("PassengerNo :1"), 1);
  EXPECT_EQ(Bay(), Stop(0));
  Dispatch(1, 5).SitNow();
  EXPECT_EQ(LogCount("PassengerNo :2"), 1);
  EXPECT_EQ(Bay(), Stop(1));
  EXPECT_FALSE(Arrow(0));
  Seconds(1.6);
  EXPECT_FALSE(scene_.busAudio[0]->ActiveSelf());  // the sound setting is off
  Dispatch(2, 5).SitNow();
  EXPECT_EQ(LogCount("PassengerNo :3"), 1);
  EXPECT_EQ(Bay(), Stop(2));
  EXPECT_FALSE(Arrow(1));
  EXPECT_TRUE(Arrow(2));
}

TEST_F(PassengerControllerTest, RepeatedSitsAndTheDriversSitChangeNoCount) {
  PassengerController& walker = Dispatch(0);
  walker.SitNow();
  EXPECT_EQ(walker.GetObject().Parent(), &BusObject());
  walker.GetTransform().SetLocalEulerAngles({0, 30, 0});
  walker.SitNow();
  EXPECT_EQ(Controller().passengerNo, 1);
  EXPECT_NEAR(walker.GetTransform().LocalEulerAngles().y, 30, 1e-3f);

  engine::Object& dummy = *Controller().dummyDriver;
  auto& driver = dummy.AddComponent<PassengerController>();
  engine::Handle<engine::Object> seated = &engine_.Tree().CreateObject("dummyDriverSit", &BusObject());
  seated->SetActive(false);
  Bus().dummyDriverSit = seated;
  dummy.SetActive(true);
  Frames(1);
  driver.SitNowDriver();
  EXPECT_EQ(Controller().passengerNo, 1);
  EXPECT_EQ(Bay(), Stop(0));
  EXPECT_FALSE(dummy.ActiveSelf());
  EXPECT_TRUE(seated->ActiveSelf());
}

TEST_F(PassengerControllerTest, ExitWalkStartsAtTheWaypointBeforeTheSeat) {
  engine::Handle<engine::Object> outside = &engine_.Tree().CreateObject("Outside");
  PassengerController& walker = Dispatch(0);
  walker.civilianParent = &outside->GetTransform();
  walker.SitNow();
  walker.lastindex = 4;  // it sat at waypoint 4
  walker.GetTransform().SetLocalEulerAngles({0, 75, 0});
  walker.StopAndTurnArround();
  EXPECT_NEAR(walker.GetTransform().LocalEulerAngles().y, 75, 1e-3f);

  walker.walkNow();
  auto* mover = walker.GetObject().GetComponent<engine::PathMover>();
  EXPECT_TRUE(mover->Enabled());
  EXPECT_TRUE(mover->reverse);
  EXPECT_EQ(mover->startIndex, 3);
  EXPECT_TRUE(walker.exitedPerson);
  EXPECT_EQ(walker.GetObject().Parent(), outside.Get());
  EXPECT_FALSE(walker.animator->GetBool("sitt"));
  EXPECT_TRUE(walker.animator->GetBool("walk"));

  walker.GetTransform().SetLocalEulerAngles({10, 75, 0});
  walker.StopAndTurnArround();
  const engine::Vec3 angles = walker.GetTransform().LocalEulerAngles();
  EXPECT_NEAR(angles.x, 10, 1e-3f);
  EXPECT_NEAR(std::fmod(angles.y + 360, 360), 0, 1e-3f);
  EXPECT_TRUE(walker.animator->GetBool("isidle"));
  EXPECT_FALSE(walker.animator->GetBool("walk"));
}

TEST_F(PassengerControllerTest, WalkerThatNeverWalkedInStaysPutWhenSentOut) {
  PassengerController& walker = Walker(1);
  const engine::Vec3 at = walker.GetTransform().Position();
  walker.walkNow();
  EXPECT_FALSE(walker.exitedPerson);
  EXPECT_EQ(walker.GetTransform().Position(), at);
}

TEST_F(PassengerControllerTest, MoveNowClearsSittOnlyWhenAsked) {
  PassengerController& walker = Dispatch(0);
  for (bool keep : {true, false}) {
    walker.animator->SetBool("sitt", true);
    walker.MoveNow(keep);
    EXPECT_EQ(walker.animator->GetBool("sitt"), keep);
    EXPECT_TRUE(walker.animator->GetBool("walk"));
  }
}

}  // namespace
}  // namespace game::testing
