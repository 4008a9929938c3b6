#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class SceneLoads : public ::testing::Test, public probe::EngineFixture {
 protected:
  void SetUp() override {
    Scene("Menu", [&](engine::Engine& e) { AddProbe(e.Tree().CreateObject("menu"), "menu").quietFrames = true; });
    Scene("Play", [&](engine::Engine& e) { AddProbe(e.Tree().CreateObject("play"), "play").quietFrames = true; });
    engine.Tree().Scenes().Register("Broken", [](engine::Engine& e) -> std::optional<std::string> {
      e.Tree().CreateObject("half built");
      return "levels.json: entry 3 has no start pose";
    });
    ASSERT_TRUE(engine.Tree().LoadSceneNow("Menu"));
    engine.Frame(kFrame);
    Take();
  }
};

TEST_F(SceneLoads, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  engine::Object& bank = engine.Tree().CreateObject("bank");
  engine.Tree().DontDestroyOnLoad(bank);
  auto operation = engine.Tree().LoadSceneAsync("Play");
  operation->SetAllowSceneActivation(false);
  Frames(20);
  EXPECT_EQ(operation->Progress(), 0.9f);
  EXPECT_FALSE(operation->IsDone());
  EXPECT_EQ(engine.Tree().ActiveSceneName(), "Menu");

  operation->SetAllowSceneActivation(true);
  probe::Probe* menu = engine.Tree().Find("menu")->GetComponent<probe::Probe>();
  menu->onLate = [&] { log.push_back("menu still runs in this frame"); };
  engine.Frame(kFrame);
  EXPECT_TRUE(operation->IsDone());
  EXPECT_EQ(operation->Progress(), 1.0f);
  EXPECT_EQ(engine.Tree().ActiveSceneName(), "Play");
  EXPECT_THAT(log, Contains("menu still runs in this frame"));
  EXPECT_EQ(engine.Tree().Find("menu"), nullptr);
  EXPECT_NE(engine.Tree().Find("play"), nullptr);
  EXPECT_NE(engine.Tree().Find("bank"), nullptr);
  EXPECT_THAT(observer.events, Contains("scene Play"));
}

TEST_F(SceneLoads, UnknownSceneIsAnErrorForEveryKindOfLoad) {
  EXPECT_FALSE(engine.Tree().LoadScene("Nowhere"));
  EXPECT_FALSE(engine.Tree().LoadSceneNow("Nowhere"));
  auto operation = engine.Tree().LoadSceneAsync("Nowhere");
  ASSERT_NE(operation, nullptr);
  Frames(10);
  EXPECT_FALSE(operation->IsDone());
  EXPECT_TRUE(operation->Failed());
  EXPECT_EQ(observer.errors, 3);
  EXPECT_THAT(observer.events, Contains(HasSubstr("Nowhere")));
  EXPECT_EQ(engine.Tree().ActiveSceneName(), "Menu");
  EXPECT_NE(engine.Tree().Find("menu"), nullptr);
}

TEST_F(SceneLoads, BuilderErrorKeepsTheRunningScene) {
  EXPECT_FALSE(engine.Tree().LoadSceneNow("Broken"));
  ASSERT_TRUE(engine.Tree().LoadScene("Broken"));
  engine.Frame(kFrame);
  auto operation = engine.Tree().LoadSceneAsync("Broken");
  Frames(5);
  EXPECT_TRUE(operation->Failed());
  EXPECT_FALSE(operation->IsDone());
  EXPECT_EQ(observer.errors, 3);
  EXPECT_THAT(observer.events, Contains(HasSubstr("entry 3 has no start pose")));
  EXPECT_EQ(engine.Tree().ActiveSceneName(), "Menu");
  EXPECT_NE(engine.Tree().Find("menu"), nullptr);
  EXPECT_EQ(engine.Tree().Find("half built"), nullptr);
  EXPECT_TRUE(log.empty());  // the running scene never noticed
}

TEST_F(SceneLoads, BuilderMayRearrangeItsObjects) {
  Scene("Arranged", [&](engine::Engine& e) {
    engine::Object& bus = e.Tree().CreateObject("bus");
    engine::Object& driver = e.Tree().CreateObject("driver");
    engine::Object& seat = e.Tree().CreateObject("seat", &bus);
    driver.GetTransform().SetParent(&bus.GetTransform());
    seat.GetTransform().SetParent(nullptr);
  });
  ASSERT_TRUE(engine.Tree().LoadSceneNow("Arranged"));
  engine::Object* bus = engine.Tree().Find("bus");
  ASSERT_NE(bus, nullptr);
  ASSERT_NE(bus->FindChild("driver"), nullptr);
  EXPECT_EQ(bus->FindChild("seat"), nullptr);
  engine::Object* seat = engine.Tree().Find("seat");
  ASSERT_NE(seat, nullptr);
  EXPECT_EQ(seat->Parent(), nullptr);
  EXPECT_TRUE(seat->ActiveInHierarchy());
  EXPECT_EQ(engine.Tree().SceneRoots().size(), 2u);
}

}  // namespace
