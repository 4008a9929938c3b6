#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

namespace {

using ::testing::ElementsAre;

engine::Task WaitThenLog(probe::Log& log, float seconds) {
  log.push_back("begin");
  co_await engine::WaitSeconds{seconds};
  log.push_back("end");
}

engine::Task Ticker(probe::Log& log) {
  for (int i = 0;; ++i) {
    log.push_back("tick" + std::to_string(i));
    co_await engine::WaitFrame{};
  }
}

class Sequences : public ::testing::Test, public probe::EngineFixture {
 protected:
  void SetUp() override {
    Scene("S", [&](engine::Engine& e) {
      object = &e.Tree().CreateObject("o");
      owner = &AddProbe(*object, "o");
      owner->quietFrames = true;
    });
    ASSERT_TRUE(engine.Tree().LoadSceneNow("S"));
    engine.Frame(kFrame);
    Take();
  }
  /// Frames run until `line` shows up in the log, or -1 within `limit` frames.
  int FramesUntil(const std::string& line, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      engine.Frame(kFrame);
      if (std::find(log.begin(), log.end(), line) != log.end()) return frame;
    }
    return -1;
  }

  engine::Object* object = nullptr;
  probe::Probe* owner = nullptr;
};

TEST_F(Sequences, FirstSegmentRunsInsideStartSequence) {
  log.push_back("before");
  owner->StartSequence(WaitThenLog(log, 1));
  log.push_back("after");
  EXPECT_THAT(Take(), ElementsAre("before", "begin", "after"));
  EXPECT_EQ(engine.Schedule().RunningSequenceCount(), 1u);
}

TEST_F(Sequences, WaitsCountGameTimeUnderEachTimeScale) {
  struct Case {
    float scale;
    int expectedFrames;  // -1: still waiting after ten seconds of real time
  };
  for (Case c : {Case{1, 30}, Case{0, -1}, Case{0.0001f, -1}, Case{2, 15}}) {
    SCOPED_TRACE(c.scale);
    engine.Schedule().SetTimeScale(c.scale);
    owner->StartSequence(WaitThenLog(log, 0.5f));
    int frames = FramesUntil("end", 600);
    if (c.expectedFrames < 0) {
      EXPECT_EQ(frames, -1);
    } else {
      EXPECT_GE(frames, c.expectedFrames);
      EXPECT_LE(frames, c.expectedFrames + 1);
    }
    object->SetActive(false);  // ends what is still waiting
    object->SetActive(true);
    engine.Frame(kFrame);
    Take();
  }
}

TEST_F(Sequences, ZeroAndOneFrameWaitsResumeInTheNextFrameOnly) {
  owner->onUpdate = [&] {
    if (engine.Schedule().FrameCount() == 2) owner->StartSequence(WaitThenLog(log, 0));
  };
  owner->StartSequence(Ticker(log));
  EXPECT_THAT(Take(), ElementsAre("tick0"));
  engine.Frame(kFrame);
  EXPECT_THAT(Take(), ElementsAre("begin", "tick1"));
  engine.Frame(kFrame);
  EXPECT_THAT(Take(), ElementsAre("tick2", "end"));
}

engine::Task ManyWaits(std::vector<double>& ends, engine::Engine& engine, int count, float seconds) {
  for (int i = 0; i < count; ++i) {
    co_await engine::WaitSeconds{seconds};
    ends.push_back(engine.Schedule().GameTime());
  }
}

// Each wait counts from the previous one's due time: N waits of T end by N x T plus at most
// one frame, whatever the frame rate. The first counts from the frame the sequence starts in.
TEST_F(Sequences, ConsecutiveWaitsKeepTheirScheduleAtAnyFrameRate) {
  constexpr int kWaits = 58;
  constexpr float kWait = 0.08f;
  for (float fps : {30.0f, 60.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    std::vector<double> ends;
    const double start = engine.Schedule().GameTime();
    owner->StartSequence(ManyWaits(ends, engine, kWaits, kWait));
    for (int frame = 0; frame < 10 * 144 && ends.size() < kWaits; ++frame) engine.Frame(1.0f / fps);
    ASSERT_EQ(ends.size(), static_cast<size_t>(kWaits));
    for (size_t i = 0; i < ends.size(); ++i) {
      const double due = start + static_cast<double>(i + 1) * kWait;
      EXPECT_GE(ends[i], due - 1e-5) << i;
      EXPECT_LE(ends[i], due + 1.0 / fps + 1e-5) << i;
    }
    std::vector<double> repeats;
    const double callStart = engine.Schedule().GameTime();
    owner->Invoke([&] { repeats.push_back(engine.Schedule().GameTime()); }, kWait, kWait);
    for (int frame = 0; frame < 10 * 144 && repeats.size() < kWaits; ++frame) engine.Frame(1.0f / fps);
    owner->CancelInvokes();
    ASSERT_EQ(repeats.size(), static_cast<size_t>(kWaits));
    EXPECT_LE(repeats.back(), callStart + kWaits * kWait + 1.0 / fps + 1e-5)
        << "a repeating call repeats from its due time";
    engine.Frame(1.0f / fps);
  }
}

TEST_F(Sequences, SwitchingTheObjectOffEndsThemForGood) {
  owner->StartSequence(Ticker(log));
  engine.Frame(kFrame);
  object->SetActive(false);
  object->SetActive(true);
  Frames(3);
  EXPECT_THAT(Take(), ElementsAre("tick0", "tick1", "o.disable", "o.enable"));
  EXPECT_EQ(engine.Schedule().RunningSequenceCount(), 0u);
}

TEST_F(Sequences, SwitchingAParentOffEndsThem) {
  engine::Object& child = engine.Tree().CreateObject("child", object);
  probe::Probe& childProbe = AddProbe(child, "c");
  childProbe.quietFrames = true;
  childProbe.StartSequence(Ticker(log));
  object->SetActive(false);
  object->SetActive(true);
  Frames(2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "tick1"), 0);
}

TEST_F(Sequences, DisablingTheBehaviourDoesNotEndThem) {
  owner->StartSequence(Ticker(log));
  owner->SetEnabled(false);
  Frames(2);
  EXPECT_THAT(Take(), ElementsAre("tick0", "o.disable", "tick1", "tick2"));
}

TEST_F(Sequences, DestroyingTheObjectEndsThem) {
  owner->StartSequence(Ticker(log));
  engine.Tree().Destroy(*object);
  Frames(3);
  EXPECT_THAT(Take(), ElementsAre("tick0", "tick1", "o.disable", "o.destroy"));
  EXPECT_EQ(engine.Schedule().RunningSequenceCount(), 0u);
}

TEST_F(Sequences, StartingOnAnObjectThatDoesNotRunIsAnErrorNotACrash) {
  object->SetActive(false);
  owner->StartSequence(Ticker(log));
  Frames(2);
  EXPECT_THAT(Take(), ElementsAre("o.disable"));
  EXPECT_EQ(observer.errors, 1);
}

class DelayedCalls : public Sequences {
 protected:
  std::vector<double> calls;
};

TEST_F(DelayedCalls, RepeatingCallFiresAfterItsDelayThenEveryPeriod) {
  double start = engine.Schedule().GameTime();
  owner->Invoke([&] { calls.push_back(engine.Schedule().GameTime() - start); }, 1.0f, 2.2f);
  Frames(8 * 60);
  ASSERT_EQ(calls.size(), 4u);
  const double expected[] = {1.0, 3.2, 5.4, 7.6};
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_GE(calls[i], expected[i] - 1e-6) << i;
    EXPECT_LT(calls[i], expected[i] + kFrame) << i;
  }
}

TEST_F(DelayedCalls, StandStillAtTimeScaleZeroAndCanBeCancelled) {
  owner->Invoke([&] { calls.push_back(engine.Schedule().GameTime()); }, 0.5f, 0.5f);
  engine.Schedule().SetTimeScale(0);
  Frames(120);
  EXPECT_TRUE(calls.empty());
  engine.Schedule().SetTimeScale(1);
  Frames(31);
  EXPECT_EQ(calls.size(), 1u);
  owner->CancelInvokes();
  Frames(120);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DelayedCalls, EndWithTheirObject) {
  owner->Invoke([&] { calls.push_back(engine.Schedule().GameTime()); }, 0.1f);
  engine.Tree().Destroy(*object);
  Frames(30);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
