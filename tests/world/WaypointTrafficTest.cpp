#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "world/HeliFanRotation.h"
#include "world/StoppingPointHandler.h"
#include "world/WayPointHandler.h"
#include "world/WayPointTraffic.h"
#include "world/WorldFixture.h"

namespace game::testing {
namespace {

class WaypointTrafficTest : public WorldFixture {
 protected:
  /// A loop of waypoints along z, 20 units apart, and a mover on it.
  WayPointHandler& AddMover(engine::Engine& e, int waypoints, int pointer = 0, float speed = 0) {
    engine::Object& loop = e.Tree().CreateObject("Loop");
    for (int i = 0; i < waypoints; ++i)
      e.Tree().CreateObject("wp" + std::to_string(i), &loop).GetTransform().SetPosition({0, 0, 20.0f * i});
    auto& mover = e.Tree().CreateObject("Car").AddComponent<WayPointHandler>();
    mover.WayPoints = &loop.GetTransform();
    mover.pointer = pointer;
    mover.MoveSpeed = speed;
    movers_.push_back(&mover);
    return mover;
  }
  StoppingPointHandler& AddZone(engine::Engine& e, WayPointHandler& mover) {
    engine::Object& zone = e.Tree().CreateObject("Zone");
    auto& handler = zone.AddComponent<StoppingPointHandler>();
    handler.wph = &mover;
    auto& wheel = e.Tree().CreateObject("Wheel", &mover.GetObject()).AddComponent<HeliFanRotation>();
    handler.wheelRot.push_back(&wheel);
    zones_.push_back(&handler);
    return handler;
  }
  engine::Transform& Car(size_t i) { return movers_[i]->GetTransform(); }
  HeliFanRotation& Wheel(size_t zone) { return *zones_[zone]->wheelRot[0]; }

  std::vector<engine::Handle<WayPointHandler>> movers_;
  std::vector<engine::Handle<StoppingPointHandler>> zones_;
};

TEST_F(WaypointTrafficTest, WaypointCountsAsReachedWithinFiveUnits) {
  struct Case {
    float gap;
    int pointerAfter;
  };
  for (const Case& c : {Case{5.0f, 2}, Case{5.01f, 1}}) {
    movers_.clear();
    content = [&](engine::Engine& e) { AddMover(e, 3); };
    Boot();  // placed on child 0, which it reaches at once
    ASSERT_EQ(movers_[0]->pointer, 1);
    Car(0).SetPosition({0, 0, 20 - c.gap});
    Frames(1);
    EXPECT_EQ(movers_[0]->pointer, c.pointerAfter) << c.gap;
    EXPECT_FLOAT_EQ(movers_[0]->WPdistance, c.gap);
  }
}

TEST_F(WaypointTrafficTest, StartsOnItsAuthoredWaypointAndWrapsAfterTheLast) {
  content = [&](engine::Engine& e) { AddMover(e, 3, 2); };
  Boot();
  EXPECT_EQ(Car(0).Position(), (engine::Vec3{0, 0, 40}));
  EXPECT_EQ(movers_[0]->pointer, 0);  // child 2 reached in the first frame: on to child 0
}

TEST_F(WaypointTrafficTest, MovesWithoutAnyZoneAndStaysStillWithNowhereToGo) {
  content = [&](engine::Engine& e) {
    AddMover(e, 3, 0, 10);
    AddMover(e, 0, 0, 10);
    AddMover(e, 1, 0, 0);  // its only waypoint is where it stands
  };
  Boot();
  const engine::Quat heading = Car(2).Rotation();
  Frames(10);
  EXPECT_GT(Car(0).Position().z, 0.5f);
  EXPECT_EQ(Car(1).Position(), engine::Vec3{});
  EXPECT_EQ(Car(2).Rotation(), heading);
}

TEST_F(WaypointTrafficTest, LatestZoneHaltsEveryMoverAndOthersOnlyTheirOwn) {
  content = [&](engine::Engine& e) {
    AddZone(e, AddMover(e, 3, 0, 10));
    AddZone(e, AddMover(e, 3, 0, 10));
    AddMover(e, 3, 0, 10);  // no zone of its own
  };
  Boot();
  ASSERT_TRUE(StoppingPointHandler::instance(engine_).Is(zones_[1].Get()));
  engine::Collider& bus = Toucher("Player");
  auto positions = [&] { return std::vector<engine::Vec3>{Car(0).Position(), Car(1).Position(), Car(2).Position()}; };

  zones_[1]->OnTriggerStay(bus);
  std::vector<engine::Vec3> before = positions();
  Frames(5);
  EXPECT_EQ(positions(), before);
  EXPECT_TRUE(Wheel(0).Enabled());  // halted through the slot only: its wheels keep turning
  EXPECT_FALSE(Wheel(1).Enabled());

  zones_[1]->OnTriggerExit(bus);
  Frames(5);
  EXPECT_GT(Car(0).Position().z, before[0].z);  // from the first frame after the exit
  EXPECT_GT(Car(2).Position().z, before[2].z);
  EXPECT_EQ(Car(1).Position(), before[1]);  // its own zone waits 1.8 s

  zones_[0]->OnTriggerStay(bus);
  before = positions();
  Frames(5);
  EXPECT_EQ(Car(0).Position(), before[0]);
  EXPECT_FALSE(Wheel(0).Enabled());
  EXPECT_GT(Car(2).Position().z, before[2].z);
}

TEST_F(WaypointTrafficTest, ZoneResumesItsMover18SecondsAfterTheLastExit) {
  content = [&](engine::Engine& e) { AddZone(e, AddMover(e, 3, 0, 10)); };
  Boot();
  engine::Collider& bus = Toucher("Player");
  StoppingPointHandler& zone = *zones_[0];
  engine::Collider& other = Toucher("Items");
  zone.OnTriggerStay(other);
  EXPECT_FALSE(zone.entered);

  zone.OnTriggerStay(bus);
  zone.OnTriggerExit(bus);  // t = 0
  Seconds(1.0);
  zone.OnTriggerStay(bus);  // back inside at 1 s
  Seconds(0.85);
  EXPECT_TRUE(movers_[0]->Enabled());  // the first wait ran out at 1.8 s
  EXPECT_TRUE(Wheel(0).Enabled());
  zone.OnTriggerStay(bus);
  EXPECT_FALSE(movers_[0]->Enabled());
  zone.OnTriggerExit(bus);
  Seconds(1.75);
  EXPECT_FALSE(movers_[0]->Enabled());
  Seconds(0.1);
  EXPECT_TRUE(movers_[0]->Enabled());
  EXPECT_TRUE(Wheel(0).Enabled());
}

TEST_F(WaypointTrafficTest, SpinnersRampOnTheXAxisOnly) {
  struct Case {
    HeliFanRotation::Axis axis;
    bool slowing;
    float from, after2s;
  };
  const Case cases[] = {
      {HeliFanRotation::Axis::X, true, 10000, 0},
      {HeliFanRotation::Axis::X, false, 0, 10000},
      {HeliFanRotation::Axis::Y, true, 300, 300},
      {HeliFanRotation::Axis::Z, false, 300, 300},
  };
  for (const Case& c : cases) {
    engine::Handle<HeliFanRotation> spinner;
    content = [&](engine::Engine& e) {
      spinner = &e.Tree().CreateObject("Fan").AddComponent<HeliFanRotation>();
      spinner->HeliAxisToRotate = c.axis;
      spinner->IsSlowing = c.slowing;
      spinner->Speed = c.from;
    };
    Boot();
    Seconds(2.0);
    EXPECT_NEAR(spinner->Speed, c.after2s, 1.0f) << static_cast<int>(c.axis);
    Seconds(1.0);
    EXPECT_NEAR(spinner->Speed, c.after2s, 1e-3f);
  }
}

TEST_F(WaypointTrafficTest, SpinnersSideBySideEachShowTheirOwnTurn) {
  // Spinners updated one after another, alike and not: each part shows its own spinner's angle
  // about its own axis.
  struct Spin {
    HeliFanRotation::Axis axis;
    float speed;
    engine::Vec3 axisVector;
  };
  const Spin spins[] = {{HeliFanRotation::Axis::X, 720, engine::Vec3::Right()},
                        {HeliFanRotation::Axis::X, 720, engine::Vec3::Right()},
                        {HeliFanRotation::Axis::Y, 720, engine::Vec3::Up()},
                        {HeliFanRotation::Axis::X, 300, engine::Vec3::Right()},
                        {HeliFanRotation::Axis::Z, 720, engine::Vec3::Forward()}};
  std::vector<engine::Handle<HeliFanRotation>> spinners;
  content = [&](engine::Engine& e) {
    for (const Spin& spin : spins) {
      auto& spinner = e.Tree().CreateObject("Wheel").AddComponent<HeliFanRotation>();
      spinner.HeliAxisToRotate = spin.axis;
      spinner.Speed = spin.speed;
      spinners.push_back(&spinner);
    }
  };
  Boot();
  Frames(7);
  for (size_t n = 0; n < std::size(spins); ++n) {
    const engine::Quat expected = engine::Quat::AngleAxis(spinners[n]->rot, spins[n].axisVector);
    EXPECT_LT(engine::Quat::Angle(spinners[n]->GetTransform().LocalRotation(), expected), 0.01f) << "spinner " << n;
  }
  EXPECT_NE(spinners[0]->rot, spinners[3]->rot);
}

TEST_F(WaypointTrafficTest, DisabledSpinnerResumesFromItsAngle) {
  engine::Handle<HeliFanRotation> spinner;
  content = [&](engine::Engine& e) {
    spinner = &e.Tree().CreateObject("Fan").AddComponent<HeliFanRotation>();
    spinner->HeliAxisToRotate = HeliFanRotation::Axis::Y;
    spinner->Speed = 10;
  };
  Boot();
  Seconds(0.5);
  spinner->SetEnabled(false);
  const float angle = spinner->rot;
  Seconds(1.0);
  EXPECT_EQ(spinner->rot, angle);
  spinner->SetEnabled(true);
  Frames(10);
  EXPECT_NEAR(spinner->rot, angle + 1.0f, 1e-3f);
}

/// Solid traffic: a car carries a solid box as the level builder gives it, and the bus is the
/// vehicle controller on a dynamic body with its box.
class SolidTrafficTest : public WaypointTrafficTest {
 protected:
  /// A car on a loop of two waypoints, `from` and `to`, with the box the levels give a car.
  WayPointHandler& AddCar(engine::Engine& e, engine::Vec3 from, engine::Vec3 to, float speed) {
    engine::Object& loop = e.Tree().CreateObject("Loop");
    engine::Transform& start = e.Tree().CreateObject("wp0", &loop).GetTransform();
    start.SetPosition(from);
    start.SetRotation(engine::Quat::LookRotation(to - from));  // the car starts out facing its way
    e.Tree().CreateObject("wp1", &loop).GetTransform().SetPosition(to);
    engine::Object& car = e.Tree().CreateObject("Car");
    auto& collider = car.AddComponent<engine::Collider>();
    collider.center = {0, 1.2f, 0};
    collider.size = {2.4f, 2.4f, 5};
    auto& mover = car.AddComponent<WayPointHandler>();
    mover.WayPoints = &loop.GetTransform();
    mover.MoveSpeed = speed;
    movers_.push_back(&mover);
    return mover;
  }
  engine::VehicleController& AddBus(engine::Engine& e) {
    engine::Object& bus = e.Tree().CreateObject("Bus");
    bus.SetTag("Player");
    bus.AddComponent<engine::Rigidbody>();
    auto& collider = bus.AddComponent<engine::Collider>();
    collider.center = {0, 1.5f, 0};
    collider.size = {3, 3, 11};
    bus_ = &bus.AddComponent<engine::VehicleController>();
    return *bus_;
  }
  static engine::OrientedBox Box(engine::Object& object) {
    engine::OrientedBox box = object.GetComponent<engine::Collider>()->WorldBox();
    box.halfExtents -= engine::Vec3{0.01f, 0.01f, 0.01f};  // a push-out leaves the faces touching
    return box;
  }
  /// Full throttle for `seconds`; false as soon as the bus and the car overlap.
  bool DriveWithoutOverlap(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 100); ++frame) {
      bus_->SetInputs(1, 0, 0);
      Frames(1);
      if (engine::Physics::Overlap(Box(bus_->GetObject()), Box(Car(0).GetObject()))) return false;
    }
    return true;
  }
  engine::Handle<engine::VehicleController> bus_;
};

TEST_F(SolidTrafficTest, TheBusDrivenAtACarStopsAgainstItAndNeverOverlapsIt) {
  struct Case {
    const char* what;
    engine::Vec3 from, to;
    float speed;
    bool busGetsBy;  ///< the car leaves the bus's way in the end
  };
  const Case cases[] = {
      {"a halted car", {0, 0, 30}, {0, 0, 90}, 0, false},
      {"a car coming the other way", {0, 0, 60}, {0, 0, -200}, 9, false},
      {"a car crossing the road, met side on", {-6, 0, 25}, {300, 0, 25}, 2, true},
  };
  for (const Case& c : cases) {
    movers_.clear();
    content = [&](engine::Engine& e) {
      AddBus(e);
      AddCar(e, c.from, c.to, c.speed);
    };
    Boot();
    EXPECT_TRUE(DriveWithoutOverlap(12)) << c.what;
    const float busNose = bus_->GetTransform().Position().z + 5.5f;
    if (c.busGetsBy) {
      EXPECT_GT(busNose, c.from.z + 10) << c.what << ": the car crossed and the bus drove on";
    } else {
      EXPECT_LT(busNose, Car(0).Position().z - 2.5f + 0.05f) << c.what << ": the bus stands against the car";
      EXPECT_LT(bus_->ForwardSpeed(), 1.0f) << c.what;
    }
  }
}

TEST_F(SolidTrafficTest, ACarWaitsBehindTheBusUntilItsWayIsClear) {
  content = [&](engine::Engine& e) {
    AddCar(e, {0, 0, 0}, {0, 0, 200}, 10);
    AddBus(e).GetTransform().SetPosition({0, 0, 20});
  };
  Boot();
  Seconds(3);
  const float carNose = Car(0).Position().z + 2.5f;
  EXPECT_NEAR(carNose, 20 - 5.5f - WayPointHandler::kClearance, 0.2f) << "stopped short of the bus";
  EXPECT_EQ(bus_->GetTransform().Position().z, 20) << "and never shoved it";
  bus_->GetTransform().SetPosition({20, 0, 20});  // the bus moves out of the lane
  Seconds(1);
  EXPECT_NEAR(Car(0).Position().z + 2.5f, carNose + 10, 0.3f) << "drives on at once";
}

/// The same cars twice: one set driven by a traffic, the other driving itself, on one loop and
/// under parents at one pose, with a zone and two wheels each and a bus in their way for a while.
class TrafficPassTest : public WaypointTrafficTest {
 protected:
  struct Twin {
    engine::Handle<WayPointHandler> mover;
    engine::Handle<StoppingPointHandler> zone;
  };
  /// `cars` cars on each side, the k-th starting on waypoint k (of four) and turning at its own
  /// rate, so that in one frame some wait for the bus while others drive and turn. `twins_` holds
  /// the driven cars first, then the same cars driving themselves.
  void Build(engine::Engine& e, engine::Vec3 at, engine::Quat turn, float scale, int cars = 1) {
    engine::Object& loop = e.Tree().CreateObject("Loop");
    const engine::Vec3 points[] = {{0, 0, 0}, {40, 0, 0}, {40, 3, 40}, {-10, 0, 30}};
    for (const engine::Vec3& point : points) e.Tree().CreateObject("wp", &loop).GetTransform().SetPosition(point);
    bus_ = &e.Tree().CreateObject("Bus");
    bus_->SetTag("Player");
    bus_->GetTransform().SetPosition({30, 0, 0});
    bus_->AddComponent<engine::Rigidbody>().SetKinematic(true);
    bus_->AddComponent<engine::Collider>().size = {3, 3, 11};
    for (bool driven : {true, false}) {
      engine::Object& parent = e.Tree().CreateObject(driven ? "Traffic" : "Plain");
      parent.GetTransform().SetPosition(at);
      parent.GetTransform().SetRotation(turn);
      parent.GetTransform().SetLocalScale({scale, scale, scale});
      if (driven) traffic_ = &parent.AddComponent<WayPointTraffic>();
      for (int k = 0; k < cars; ++k) AddTwin(e, parent, loop, k);
    }
  }
  void AddTwin(engine::Engine& e, engine::Object& parent, engine::Object& loop, int k) {
    engine::Object& car = e.Tree().CreateObject("Car", &parent);
    auto& solid = car.AddComponent<engine::Collider>();
    solid.center = {0, 1.2f, 0};
    solid.size = {2.4f, 2.4f, 5};
    auto& mover = car.AddComponent<WayPointHandler>();
    mover.WayPoints = &loop.GetTransform();
    mover.pointer = k % 4;
    mover.MoveSpeed = 12;
    mover.RotationSpeed = 2.0f + 0.5f * static_cast<float>(k);
    auto& zone = e.Tree().CreateObject("Zone").AddComponent<StoppingPointHandler>();
    zone.wph = &mover;
    for (bool slowing : {false, true}) {
      auto& wheel = e.Tree().CreateObject("Wheel", &car).AddComponent<HeliFanRotation>();
      wheel.Speed = 720;
      wheel.IsSlowing = slowing;
      zone.wheelRot.push_back(&wheel);
    }
    twins_.push_back({&mover, &zone});
  }
  /// What a frame leaves of a car, its mover and its wheels, for comparing bit by bit.
  static std::vector<float> State(const WayPointHandler& mover) {
    const engine::Transform& car = mover.GetTransform();
    const engine::Vec3 p = car.LocalPosition(), t = mover.TargetPoint;
    const engine::Quat q = car.LocalRotation(), aim = mover.TargetRotation;
    std::vector<float> state{p.x, p.y, p.z, q.x,   q.y,   q.z,   q.w,   mover.WPdistance,
                             t.x, t.y, t.z, aim.x, aim.y, aim.z, aim.w, static_cast<float>(mover.pointer)};
    for (size_t k = 0; k < mover.GetObject().ChildCount(); ++k) {
      const auto& wheel = *mover.GetObject().Child(k).GetComponent<HeliFanRotation>();
      const engine::Quat turn = wheel.GetTransform().LocalRotation();
      state.insert(state.end(), {wheel.rot, wheel.Speed, turn.x, turn.y, turn.z, turn.w});
    }
    return state;
  }
  static bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
  }
  std::vector<Twin> twins_;
  engine::Handle<WayPointTraffic> traffic_;
  engine::Object* bus_ = nullptr;
};

TEST_F(TrafficPassTest, ATrafficDrivesItsCarsToTheBitAsTheyDriveThemselves) {
  struct Case {
    const char* what;
    engine::Vec3 at;
    engine::Vec3 turnDegrees;
    float scale;
    int cars;
  };
  const Case cases[] = {
      {"parents at the origin", {}, {}, 1, 1},
      {"parents moved, turned and scaled", {3, 0.5f, -7}, {0, 30, 0}, 2, 1},
      {"four cars on one traffic, each on its own stretch", {}, {}, 1, 4},
      {"four cars under a moved, turned and scaled parent", {3, 0.5f, -7}, {0, 30, 0}, 2, 4},
  };
  for (const Case& c : cases) {
    twins_.clear();
    content = [&](engine::Engine& e) { Build(e, c.at, engine::Quat::Euler(c.turnDegrees), c.scale, c.cars); };
    Boot();
    const size_t cars = static_cast<size_t>(c.cars);
    ASSERT_EQ(traffic_->CarCount(), cars) << c.what;
    ASSERT_EQ(traffic_->SpinnerCount(), 2 * cars) << c.what;
    const engine::Vec3 start = twins_[cars].mover->GetTransform().Position();
    engine::Vec3 blocked;
    for (int frame = 1; frame <= 900; ++frame) {
      if (frame == 350) blocked = twins_[cars].mover->GetTransform().Position();
      if (frame == 400) bus_->GetTransform().SetPosition({30, 0, -100});  // out of their way
      for (const Twin& twin : twins_) {
        if (frame == 450) twin.zone->OnTriggerStay(*bus_->GetComponent<engine::Collider>());
        if (frame == 500) twin.zone->OnTriggerExit(*bus_->GetComponent<engine::Collider>());
        if (frame == 420) twin.mover->GetTransform().SetPosition({5, 0, 5});  // moved from outside
        if (frame == 700) twin.mover->GetObject().Parent()->GetTransform().SetPosition({1, 0, 2});  // carried along
      }
      Frames(1);
      for (size_t k = 0; k < cars; ++k)
        ASSERT_TRUE(SameBits(State(*twins_[k].mover), State(*twins_[k + cars].mover)))
            << c.what << ", car " << k << ", frame " << frame;
      if (frame == 399) {
        EXPECT_EQ(blocked, twins_[cars].mover->GetTransform().Position()) << c.what << ": waits for the bus";
        EXPECT_LT(blocked.x, 30) << c.what;
      }
    }
    EXPECT_GT(engine::Vec3::Distance(start, twins_[cars].mover->GetTransform().Position()), 10) << c.what;
  }
}

TEST_F(TrafficPassTest, CarsAndWheelsLeaveTheTrafficWhenTheyStop) {
  content = [&](engine::Engine& e) { Build(e, {}, engine::Quat::Identity(), 1); };
  Boot();
  twins_[0].zone->OnTriggerStay(*bus_->GetComponent<engine::Collider>());
  EXPECT_EQ(traffic_->CarCount(), 0u);
  EXPECT_EQ(traffic_->SpinnerCount(), 0u);
  twins_[0].zone->OnTriggerExit(*bus_->GetComponent<engine::Collider>());
  Seconds(2);
  EXPECT_EQ(traffic_->CarCount(), 1u);
  EXPECT_EQ(traffic_->SpinnerCount(), 2u);
  engine_.Tree().Destroy(twins_[0].mover->GetObject());
  Frames(3);  // nothing of the car is walked once it is gone
  EXPECT_EQ(traffic_->CarCount(), 0u);
  EXPECT_EQ(traffic_->SpinnerCount(), 0u);
}

}  // namespace
}  // namespace game::testing
