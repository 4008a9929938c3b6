#include <gtest/gtest.h>

#include "RunnerFixture.h"
#include "platform/store/PlayerPrefs.h"
#include "runner/StateDump.h"

namespace runnertest {
namespace {

TEST(StateDump, ShowsSceneClockStoreAndEveryFieldKind) {
  Yard yard;
  ASSERT_TRUE(yard.Run("store Coins 40\nstore Music 1\nboot Yard\n"));
  yard.engine.Schedule().SetTimeScale(0.0001f);
  Counter* counter = yard.FindCounter();
  counter->okButton->GetComponent<engine::Button>()->interactable = false;

  runner::Json state = runner::DumpState(yard.engine);
  EXPECT_EQ(state["scene"], "Yard");
  EXPECT_EQ(state["time_scale"].dump(), "0.0001");
  EXPECT_EQ(state["volume"].dump(), "1.0");
  EXPECT_EQ(state["store"].dump(), R"({"Coins":40,"Music":1})");
  EXPECT_EQ(state["components"]["Counter"].dump(),
            R"({"count":0,"horn":false,"speed":0.1,"label":"bus","panel":true,"unset":null,)"
            R"("gauge":{"fill":0.25,"shown":true},"caption":"Level 1",)"
            R"("okButton":{"interactable":false,"shown":true},"seats":[1,2]})");
}

TEST(StateDump, SwitchedOffThingsAndSeveralInstances) {
  Yard yard;
  ASSERT_TRUE(yard.Run("boot Yard\n"));
  Counter* counter = yard.FindCounter();
  counter->panel->SetActive(false);
  engine::Object& second = yard.engine.Tree().CreateObject("Second");
  second.AddComponent<Counter>().count = 9;
  engine::Object& off = yard.engine.Tree().CreateObject("Off");
  off.AddComponent<Counter>().SetEnabled(false);

  runner::Json components = runner::DumpState(yard.engine)["components"];
  ASSERT_TRUE(components["Counter"].is_array());
  ASSERT_EQ(components["Counter"].size(), 2u);  // the disabled one is not running
  const runner::Json& first = components["Counter"][0];
  EXPECT_EQ(first["panel"], false);
  EXPECT_EQ(first["gauge"].dump(), R"({"fill":0.25,"shown":false})");
  EXPECT_EQ(first["okButton"].dump(), R"({"interactable":true,"shown":false})");
  EXPECT_EQ(components["Counter"][1]["count"], 9);
  // Engine components are not the game's own and stay out, but for the vehicle being driven:
  // scripts read where it is and how fast it goes.
  EXPECT_FALSE(components.contains("Button"));
  ASSERT_TRUE(components.contains("VehicleController"));
  EXPECT_EQ(components["VehicleController"]["position"].dump(), "[0.0,0.0,0.0]");
  EXPECT_EQ(components["VehicleController"]["speed"], 0);
}

TEST(StateDump, DestroyedReferencesReadAsUnset) {
  Yard yard;
  ASSERT_TRUE(yard.Run("boot Yard\n"));
  Counter* counter = yard.FindCounter();
  yard.engine.Tree().Destroy(*counter->panel);
  yard.engine.Frame(1.0f / 60);
  runner::Json fields = runner::DumpState(yard.engine)["components"]["Counter"];
  EXPECT_TRUE(fields["panel"].is_null());
  EXPECT_TRUE(fields["gauge"].is_null());
  EXPECT_TRUE(fields["caption"].is_null());
  EXPECT_TRUE(fields["okButton"].is_null());
}

}  // namespace
}  // namespace runnertest
