#include <gtest/gtest.h>

#include "bus/BusFixture.h"
#include "bus/BusInsideControlling.h"
#include "platform/path/PathMover.h"

namespace game::testing {
namespace {

class BoardingTest : public BusFixture {
 protected:
  BoardingTest() {
    moreContent = [this](engine::Engine& e) {
      engine::Object& driver = *scene_.driver;
      inside_ = &driver.AddComponent<BusInsideControlling>();
      e.Tree().CreateObject("Model", &driver);
      e.Tree().CreateObject("Shadow", &driver);
      inside_->robotCam = &e.Tree().CreateObject("robotCam");
      engine::Object& steps = e.Tree().CreateObject("footSound", &driver);
      steps.AddComponent<engine::AudioSource>();
      inside_->footSound = &steps;
      door_ = &e.Tree().CreateObject("Door");
      door_->SetTag("BusEnterPoint");
      doorCollider_ = &door_->AddComponent<engine::Collider>();
      doorCollider_->isTrigger = true;
      scene_.vehicles[0]->GetComponent<PlayerHandler>()->driverPath =
          &e.Tree().CreateObject("DriverPath").AddComponent<engine::Path>();
      driver.Parent()->GetComponent<LevelControlling>()->dummyDriver->AddComponent<engine::PathMover>();
    };
  }
  void EnterDoor() { inside_->OnTriggerEnter(*doorCollider_); }
  bool DoorOpen() { return Bus().animatorDoor->GetBool("door_open"); }

  engine::Handle<BusInsideControlling> inside_;
  engine::Handle<engine::Object> door_;
  engine::Handle<engine::Collider> doorCollider_;
};

TEST_F(BoardingTest, FourSecondTimelineFromTheDoorTrigger) {
  Boot();
  Seconds(1.2);  // the bus has taken the dummy driver along
  EnterDoor();
  engine::Object& driver = *scene_.driver;
  EXPECT_TRUE(DoorOpen());
  EXPECT_FALSE(On(Ui().leftJoyStickPanel));
  EXPECT_FALSE(On(inside_->robotCam));
  EXPECT_TRUE(On(Controller().dummyDriver));
  EXPECT_EQ(Controller().dummyDriver->GetComponent<engine::PathMover>()->GetPath(), Bus().driverPath.Get());
  EXPECT_FALSE(driver.Child(1).ActiveSelf());
  EXPECT_TRUE(driver.Child(0).ActiveSelf());
  EXPECT_TRUE(On(Bus().cutSceneCamEntering));
  EXPECT_FALSE(door_->ActiveSelf());
  EXPECT_FALSE(inside_->footSound->GetComponent<engine::AudioSource>()->Enabled());
  EXPECT_TRUE(inside_->footSound->ActiveSelf());
  EXPECT_EQ(observer_.Plays("doorOpen"), 1);

  Seconds(1.95);
  EXPECT_TRUE(DoorOpen());
  Seconds(0.1);
  EXPECT_FALSE(DoorOpen());
  EXPECT_EQ(observer_.Plays("doorClose"), 1);

  Ui().gamePlayControlsPanel->SetActive(false);
  Controller().vehicleCam->SetActive(false);
  Seconds(0.9);
  EXPECT_FALSE(Bus().parkingState);
  Seconds(0.1);
  EXPECT_TRUE(On(Ui().gamePlayControlsPanel));
  EXPECT_TRUE(On(Controller().vehicleCam));
  EXPECT_FALSE(On(Bus().cutSceneCamEntering));
  EXPECT_TRUE(scene_.parkingPoint->ActiveSelf());
  EXPECT_TRUE(Bus().parkingState);
  EXPECT_TRUE(driver.ActiveSelf());

  Seconds(1.0);
  EXPECT_FALSE(driver.ActiveSelf());
  EXPECT_FALSE(inside_->footSound->ActiveSelf());
  EXPECT_TRUE(scene_.busAudio[0]->ActiveSelf());
}

TEST_F(BoardingTest, SoundSettingOffKeepsTheBusSilentAfterBoarding) {
  Store("Sound", 1);
  Boot();
  EnterDoor();
  Seconds(4.1);
  EXPECT_FALSE(scene_.driver->ActiveSelf());
  EXPECT_FALSE(scene_.busAudio[0]->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
