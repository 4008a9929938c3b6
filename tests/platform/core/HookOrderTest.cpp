#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

engine::Task LogAcrossFrame(probe::Log& log) {
  log.push_back("seq.first");
  co_await engine::WaitFrame{};
  log.push_back("seq.second");
}

class HookOrder : public ::testing::Test, public probe::EngineFixture {};

TEST_F(HookOrder, SceneLoadWakesInTreeOrderAndStartsBeforeFirstPhysicsStep) {
  Scene("S", [&](engine::Engine& e) {
    engine::Object& a = e.Tree().CreateObject("a");
    AddProbe(e.Tree().CreateObject("b", &a), "b");
    AddProbe(a, "a");
    AddProbe(e.Tree().CreateObject("c"), "c");
  });
  ASSERT_TRUE(engine.Tree().LoadSceneNow("S"));
  EXPECT_THAT(Take(), ElementsAre("a.awake", "a.enable", "b.awake", "b.enable", "c.awake", "c.enable"));

  engine.Frame(engine::Time::kFixedDeltaTime);
  EXPECT_THAT(Take(), ElementsAre("a.start", "b.start", "c.start", "a.fixed", "b.fixed", "c.fixed", "a.update",
                                  "b.update", "c.update", "a.late", "b.late", "c.late"));
}

TEST_F(HookOrder, EachFrameHookWalksOnlyTheBehavioursThatNameItInTheOrderTheyBeganRunning) {
  probe::Probe* every = nullptr;
  Scene("S", [&](engine::Engine& e) {
    every = &AddProbe(e.Tree().CreateObject("a"), "a");
    AddProbe(e.Tree().CreateObject("u"), "u").frameHooks = engine::kUpdateHook;
    AddProbe(e.Tree().CreateObject("fl"), "fl").frameHooks = engine::kFixedUpdateHook | engine::kLateUpdateHook;
    probe::Probe& none = AddProbe(e.Tree().CreateObject("none"), "none");
    none.frameHooks = 0;
    none.onStart = [&] { log.push_back("none still starts"); };
  });
  ASSERT_TRUE(engine.Tree().LoadSceneNow("S"));
  Take();
  engine.Frame(engine::Time::kFixedDeltaTime);
  EXPECT_THAT(Take(), ElementsAre("a.start", "u.start", "fl.start", "none.start", "none still starts", "a.fixed",
                                  "fl.fixed", "a.update", "u.update", "a.late", "fl.late"));

  // Switched off and on, a behaviour walks after those that kept running, in every hook.
  every->SetEnabled(false);
  every->SetEnabled(true);
  Take();
  engine.Frame(engine::Time::kFixedDeltaTime);
  EXPECT_THAT(Take(), ElementsAre("fl.fixed", "a.fixed", "u.update", "a.update", "fl.late", "a.late"));
}

TEST_F(HookOrder, DueSequencesAndCallsRunBetweenUpdatesAndLateUpdates) {
  Scene("S", [&](engine::Engine& e) {
    probe::Probe& a = AddProbe(e.Tree().CreateObject("a"), "a");
    a.onStart = [&] {
      a.StartSequence(LogAcrossFrame(log));
      a.Invoke([&] { log.push_back("call"); }, 0);
    };
  });
  ASSERT_TRUE(engine.Tree().LoadSceneNow("S"));
  Take();
  engine.Frame(0.01f);  // no physics step yet
  EXPECT_THAT(Take(), ElementsAre("a.start", "seq.first", "a.update", "call", "a.late"));
  engine.Frame(0.01f);
  EXPECT_THAT(Take(), ElementsAre("a.fixed", "a.update", "seq.second", "a.late"));
}

TEST_F(HookOrder, SwitchingOnInsideAHookWakesBeforeSetActiveReturns) {
  engine::Object* hidden = nullptr;
  Scene("S", [&](engine::Engine& e) {
    hidden = &e.Tree().CreateObject("hidden");
    AddProbe(*hidden, "h").quietFrames = true;
    hidden->SetActive(false);
    probe::Probe& a = AddProbe(e.Tree().CreateObject("a"), "a");
    a.quietFrames = true;
    a.onStart = [&] {
      log.push_back("before");
      hidden->SetActive(true);
      log.push_back("after");
    };
  });
  ASSERT_TRUE(engine.Tree().LoadSceneNow("S"));
  EXPECT_THAT(Take(), ElementsAre("a.awake", "a.enable"));
  engine.Frame(kFrame);
  EXPECT_THAT(Take(), ElementsAre("a.start", "before", "h.awake", "h.enable", "after", "h.start"));
}

TEST_F(HookOrder, BehaviourDisabledAtLoadIsAwakenedButNeitherEnabledNorStarted) {
  probe::Probe* off = nullptr;
  Scene("S", [&](engine::Engine& e) {
    off = &AddProbe(e.Tree().CreateObject("off"), "off");
    off->SetEnabled(false);
  });
  ASSERT_TRUE(engine.Tree().LoadSceneNow("S"));
  Frames(3);
  EXPECT_THAT(Take(), ElementsAre("off.awake"));

  off->quietFrames = true;
  off->SetEnabled(true);
  EXPECT_THAT(Take(), ElementsAre("off.enable"));
  engine.Frame(kFrame);
  EXPECT_THAT(Take(), ElementsAre("off.start"));
}

TEST_F(HookOrder, InactiveObjectSleepsUntilFirstSwitchedOn) {
  engine::Object* object = nullptr;
  Scene("S", [&](engine::Engine& e) {
    object = &e.Tree().CreateObject("o");
    AddProbe(*object, "o").quietFrames = true;
    object->SetActive(false);
  });
  ASSERT_TRUE(engine.Tree().LoadSceneNow("S"));
  Frames(2);
  EXPECT_THAT(Take(), IsEmpty());

  object->SetActive(true);
  object->SetActive(false);
  object->SetActive(true);
  Frames(2);
  EXPECT_THAT(Take(), ElementsAre("o.awake", "o.enable", "o.disable", "o.enable", "o.start"));
}

TEST_F(HookOrder, DestroyTakesEffectAtEndOfFrame) {
  engine::Object* doomed = nullptr;
  engine::Handle<engine::Object> doomedHandle;
  engine::Handle<probe::Probe> childProbe;
  Scene("S", [&](engine::Engine& e) {
    doomed = &e.Tree().CreateObject("doomed");
    AddProbe(*doomed, "d");
    childProbe = &AddProbe(e.Tree().CreateObject("child", doomed), "child");
    probe::Probe& killer = AddProbe(e.Tree().CreateObject("killer"), "k");
    killer.onUpdate = [&] {
      if (!doomedHandle) return;
      e.Tree().Destroy(*doomedHandle);
      log.push_back(doomedHandle ? "handle still set" : "handle empty");
    };
  });
  ASSERT_TRUE(engine.Tree().LoadSceneNow("S"));
  doomedHandle = doomed;
  Take();
  engine.Frame(0.01f);
  EXPECT_THAT(Take(), ElementsAre("d.start", "child.start", "k.start", "d.update", "child.update", "k.update",
                                  "handle still set", "d.late", "child.late", "k.late", "child.disable", "d.disable",
                                  "d.destroy", "child.destroy"));
  EXPECT_FALSE(doomedHandle);
  EXPECT_FALSE(childProbe);
  engine.Frame(0.005f);
  EXPECT_THAT(Take(), ElementsAre("k.update", "k.late"));
}

TEST_F(HookOrder, SceneLoadEmptiesHandlesOfItsObjectsButKeepsKeptOnes) {
  static engine::Handle<probe::Probe> slot;  // the way the game's static instance slots hold a component
  engine::Handle<engine::Object> kept;
  Scene("First", [&](engine::Engine& e) {
    engine::Object& k = e.Tree().CreateObject("kept");
    AddProbe(k, "kept").quietFrames = true;
    kept = &k;
    probe::Probe& p = AddProbe(e.Tree().CreateObject("p"), "p");
    p.quietFrames = true;
    slot = &p;
  });
  Scene("Second", [](engine::Engine& e) { e.Tree().CreateObject("other"); });
  ASSERT_TRUE(engine.Tree().LoadSceneNow("First"));
  engine.Tree().DontDestroyOnLoad(*kept);
  engine.Frame(kFrame);
  Take();

  ASSERT_TRUE(engine.Tree().LoadScene("Second"));
  EXPECT_TRUE(slot);  // the load waits for the end of the frame
  engine.Frame(kFrame);
  EXPECT_THAT(Take(), ElementsAre("p.disable", "p.destroy"));
  EXPECT_FALSE(slot);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->ActiveInHierarchy());
  EXPECT_EQ(engine.Tree().ActiveSceneName(), "Second");
  EXPECT_NE(engine.Tree().Find("other"), nullptr);
}

}  // namespace
