#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/path/PathMover.h"

namespace {

using engine::Object;
using engine::PathMover;
using engine::Vec3;

/// A walker's component that takes every operation named "At..." and writes it down.
class Walker : public engine::Behaviour {
 public:
  std::string_view ClassName() const override { return "Walker"; }
  engine::CallResult Call(std::string_view operation, const engine::Args&) override {
    if (operation.substr(0, 2) != "At") return engine::CallResult::UnknownOperation;
    calls.emplace_back(operation);
    if (onCall) onCall(operation);
    return engine::CallResult::Done;
  }
  std::vector<std::string> calls;
  std::function<void(std::string_view)> onCall;
};

class ErrorCount : public engine::Observer {
 public:
  void OnError(std::string_view) override { ++errors; }
  int errors = 0;
};

class PathMoverTest : public ::testing::Test {
 protected:
  PathMoverTest() : engine_(engine::EngineSettings{.observer = &errors_}) {
    walker_ = &engine_.Tree().CreateObject("walker");
    log_ = &walker_->AddComponent<Walker>();
    mover_ = &walker_->AddComponent<PathMover>();
    mover_->speed = 5;
  }
  /// A path along +x with a waypoint every 2 units and an event "At<i>" at each.
  engine::Path& MakePath(int count, Object* parent = nullptr) {
    Object& container = engine_.Tree().CreateObject("path", parent);
    engine::Path& path = container.AddComponent<engine::Path>();
    for (int i = 0; i < count; ++i) {
      engine_.Tree()
          .CreateObject("wp" + std::to_string(i), &container)
          .GetTransform()
          .SetLocalPosition({2.0f * (i + 1), 0, 0});
      path.events.push_back({static_cast<size_t>(i), "At" + std::to_string(i), {}});
    }
    return path;
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_.Frame(1.0f / 60);
  }
  using Calls = std::vector<std::string>;

  ErrorCount errors_;
  engine::Engine engine_;
  Object* walker_ = nullptr;
  Walker* log_ = nullptr;
  PathMover* mover_ = nullptr;
};

TEST_F(PathMoverTest, WalksTheWaypointsInOrderFacingAheadAndStopsAtTheEnd) {
  mover_->SetPath(&MakePath(3));
  mover_->StartMoving();
  Run(0.5f);
  EXPECT_EQ(log_->calls, Calls{"At0"});
  EXPECT_EQ(mover_->CurrentIndex(), 0);
  EXPECT_GT(walker_->GetTransform().Forward().x, 0.99f) << "faces along the path";
  Run(2);
  EXPECT_EQ(log_->calls, (Calls{"At0", "At1", "At2"}));
  EXPECT_EQ(mover_->CurrentIndex(), 2);
  EXPECT_FALSE(mover_->Moving());
  EXPECT_TRUE(Vec3::ApproximatelyEqual(walker_->GetTransform().Position(), {6, 0, 0}));
  EXPECT_EQ(errors_.errors, 0);
}

TEST_F(PathMoverTest, ReverseFromAStartIndexWalksBackToTheFirstWaypoint) {
  mover_->SetPath(&MakePath(4));
  mover_->reverse = true;
  mover_->startIndex = 2;
  mover_->StartMoving();
  Run(4);
  EXPECT_EQ(log_->calls, (Calls{"At2", "At1", "At0"}));
  EXPECT_EQ(mover_->CurrentIndex(), 0);
  EXPECT_LT(walker_->GetTransform().Forward().x, -0.99f);
}

TEST_F(PathMoverTest, EventsMayStopDisableRestartOrTurnTheWalkerAround) {
  struct Case {
    const char* name;
    std::function<void(PathMover&)> atOne;
    Calls expected;
    Vec3 restsAt;
  };
  const Case cases[] = {
      {"stop", [](PathMover& m) { m.StopMoving(); }, {"At0", "At1"}, {4, 0, 0}},
      {"disable", [](PathMover& m) { m.SetEnabled(false); }, {"At0", "At1"}, {4, 0, 0}},
      {"turn around", [](PathMover& m) { m.reverse = true; }, {"At0", "At1", "At0"}, {2, 0, 0}},
      {"restart from the end",
       [](PathMover& m) {
         m.startIndex = 3;
         m.StartMoving();
       },
       {"At0", "At1", "At3"},
       {8, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_->calls.clear();
    walker_->GetTransform().SetPosition({0, 0, 0});
    mover_->SetEnabled(true);
    mover_->reverse = false;
    mover_->startIndex = 0;
    mover_->SetPath(&MakePath(4));
    bool once = true;
    log_->onCall = [&](std::string_view op) {
      if (op == "At1" && std::exchange(once, false)) c.atOne(*mover_);
    };
    mover_->StartMoving();
    Run(4);
    EXPECT_EQ(log_->calls, c.expected);
    EXPECT_TRUE(Vec3::ApproximatelyEqual(walker_->GetTransform().Position(), c.restsAt));
  }
}

TEST_F(PathMoverTest, APathInsideAMovingContainerCarriesTheTarget) {
  Object& bus = engine_.Tree().CreateObject("bus");
  engine::Path& path = MakePath(1, &bus);
  mover_->SetPath(&path);
  mover_->StartMoving();
  Vec3 arrivedAt, waypointAt;
  log_->onCall = [&](std::string_view) {
    arrivedAt = walker_->GetTransform().Position();
    waypointAt = path.WaypointPosition(0);
  };
  for (int i = 0; i < 60 && log_->calls.empty(); ++i) {
    bus.GetTransform().SetPosition({0, 0, 0.03f * i});
    engine_.Frame(1.0f / 60);
  }
  ASSERT_EQ(log_->calls, Calls{"At0"});
  EXPECT_GT(waypointAt.z, 0.5f) << "the bus carried the waypoint along";
  EXPECT_TRUE(Vec3::ApproximatelyEqual(arrivedAt, waypointAt));
}

TEST_F(PathMoverTest, NothingToWalkLeavesTheWalkerStillAndBadStartsAreReported) {
  struct Case {
    const char* name;
    int waypoints;  ///< -1: no path at all
    int startIndex;
    int errors;
  };
  const Case cases[] = {
      {"no path", -1, 0, 0}, {"empty path", 0, 0, 0}, {"start past the end", 2, 5, 1}, {"negative start", 2, -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors_.errors = 0;
    walker_->GetTransform().SetPosition({0, 0, 0});
    mover_->SetPath(c.waypoints < 0 ? nullptr : &MakePath(c.waypoints));
    mover_->startIndex = c.startIndex;
    mover_->StartMoving();
    Run(1);
    EXPECT_FALSE(mover_->Moving());
    EXPECT_EQ(walker_->GetTransform().Position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(errors_.errors, c.errors);
  }
  EXPECT_TRUE(log_->calls.empty());
}

TEST_F(PathMoverTest, AnEventNoComponentTakesIsReportedAndTheWalkGoesOn) {
  engine::Path& path = MakePath(2);
  path.events.insert(path.events.begin(), {0, "Nobody", {}});
  mover_->SetPath(&path);
  mover_->StartMoving();
  Run(2);
  EXPECT_EQ(errors_.errors, 1);
  EXPECT_EQ(log_->calls, (Calls{"At0", "At1"}));
}

TEST_F(PathMoverTest, ADestroyedPathStopsTheWalker) {
  engine::Path& path = MakePath(3);
  mover_->SetPath(&path);
  mover_->StartMoving();
  Run(0.5f);
  engine_.Tree().Destroy(path.GetObject());
  Run(1);
  EXPECT_FALSE(mover_->Moving());
  EXPECT_EQ(mover_->GetPath(), nullptr);
}

}  // namespace
