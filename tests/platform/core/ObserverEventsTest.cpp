#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ObserverEvents : public ::testing::Test, public probe::EngineFixture {};

TEST_F(ObserverEvents, ActiveChangesAreReportedOnlyWhenTheFlagChanges) {
  engine::Object* panel = nullptr;
  Scene("S", [&](engine::Engine& e) {
    engine::Object& canvas = e.CreateObject("Canvas");
    panel = &e.CreateObject("Pause", &canvas);
    panel->SetActive(false);  // authored state: not an event
  });
  ASSERT_TRUE(engine.LoadSceneNow("S"));
  observer.events.clear();

  panel->SetActive(false);
  panel->SetActive(true);
  panel->SetActive(true);
  panel->SetActive(false);
  EXPECT_THAT(observer.events, ElementsAre("active Canvas/Pause 1", "active Canvas/Pause 0"));
}

TEST_F(ObserverEvents, TimeScaleAndVolumeAreReportedOnlyOnChange) {
  engine.SetTimeScale(1);
  engine.SetListenerVolume(1);
  EXPECT_THAT(observer.events, IsEmpty());

  engine.SetTimeScale(0.0001f);
  engine.SetTimeScale(0.0001f);
  engine.SetTimeScale(1);
  engine.SetListenerVolume(0);
  engine.SetListenerVolume(-2);  // clamps to the same 0
  engine.SetListenerVolume(7);
  EXPECT_THAT(observer.events,
              ElementsAre("time_scale 0.000100", "time_scale 1.000000", "volume 0.000000", "volume 1.000000"));
}

}  // namespace
