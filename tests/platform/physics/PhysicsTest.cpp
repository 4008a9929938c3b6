#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Collider;
using engine::Object;
using engine::OrientedBox;
using engine::Physics;
using engine::Quat;
using engine::Rigidbody;
using engine::Vec3;

/// Writes every contact message as "receiver.kind:other".
class ContactProbe : public engine::Behaviour {
 public:
  ContactProbe(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}
  std::string_view ClassName() const override { return "ContactProbe"; }
  void OnTriggerEnter(Collider& other) override { Record("enter", other); }
  void OnTriggerStay(Collider& other) override { Record("stay", other); }
  void OnTriggerExit(Collider& other) override { Record("exit", other); }
  void OnCollisionEnter(Collider& other) override { Record("hit", other); }
  std::function<void(Collider&)> onEnter;

 private:
  void Record(const char* kind, Collider& other) {
    log_.push_back(label_ + "." + kind + ":" + other.GetObject().Name());
    if (onEnter && kind[0] == 'e' && kind[1] == 'n') onEnter(other);
  }
  std::vector<std::string>& log_;
  std::string label_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  Object& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger, Object* parent = nullptr) {
    Object& object = engine_.Tree().CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    Collider& collider = object.AddComponent<Collider>();
    collider.size = size;
    collider.isTrigger = trigger;
    return object;
  }
  Rigidbody& Body(Object& object, bool kinematic) {
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetKinematic(kinematic);
    return body;
  }
  void Probe(Object& object) { object.AddComponent<ContactProbe>(log_, object.Name()); }
  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) engine_.Frame(engine::Time::kFixedDeltaTime);
  }
  std::vector<std::string> Take() { return std::exchange(log_, {}); }

  engine::Engine engine_;
  std::vector<std::string> log_;
};

OrientedBox Cube(Vec3 center, float yawDegrees = 0, Vec3 half = {0.5f, 0.5f, 0.5f}) {
  return {center, Quat::Euler(0, yawDegrees, 0), half};
}

struct GeometryCase {
  const char* name;
  OrientedBox a, b;
  bool overlap;
  Vec3 push;  ///< expected push of a out of b
};

TEST(PhysicsGeometry, OverlapAndPushOutOfRotatedBoxes) {
  const float diagonal = std::sqrt(0.5f);  // half diagonal of a unit cube turned 45 degrees
  const GeometryCase cases[] = {
      {"apart", Cube({3, 0, 0}), Cube({0, 0, 0}), false, {}},
      {"faces touching", Cube({1, 0, 0}), Cube({0, 0, 0}), false, {}},
      {"shallow along x", Cube({0.9f, 0, 0}), Cube({0, 0, 0}), true, {0.1f, 0, 0}},
      {"shallow along -z", Cube({0.1f, 0, -0.8f}), Cube({0, 0, 0}), true, {0, 0, -0.2f}},
      {"shallow from above", Cube({0, 0.95f, 0}), Cube({0, 0, 0}), true, {0, 0.05f, 0}},
      // Bounds overlap but the turned corner stops short of the face.
      {"turned corner short", Cube({0.5f + diagonal + 0.05f, 0, 0}, 45), Cube({0, 0, 0}), false, {}},
      {"turned corner in", Cube({0.5f + diagonal - 0.1f, 0, 0}, 45), Cube({0, 0, 0}), true, {0.1f, 0, 0}},
      // Two turned boxes touching only diagonally: only an edge axis separates them.
      {"turned pair apart", Cube({1.5f, 0, 1.5f}, 45), Cube({0, 0, 0}, 45), false, {}},
      {"long wall", Cube({0, 0, 2.9f}, 0, {1, 1, 1}), Cube({0, 0, 0}, 0, {10, 1, 2}), true, {0, 0, 0.1f}},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Physics::Overlap(c.a, c.b), c.overlap);
    EXPECT_EQ(Physics::Overlap(c.b, c.a), c.overlap);
    Vec3 push = Physics::PushOut(c.a, c.b);
    EXPECT_NEAR(push.x, c.push.x, 1e-4f);
    EXPECT_NEAR(push.y, c.push.y, 1e-4f);
    EXPECT_NEAR(push.z, c.push.z, 1e-4f);
    if (c.overlap) {
      OrientedBox moved = c.a;
      moved.center += push * 1.001f;
      EXPECT_FALSE(Physics::Overlap(moved, c.b)) << "the push separates them";
    }
  }
}

TEST_F(PhysicsTest, TriggerEnterOnceStayEachStepExitOnLeavingToBothSides) {
  Object& zone = Box("zone", {0, 0, 0}, {4, 2, 4}, true);
  Object& bus = Box("bus", {10, 0, 0}, {2, 2, 2}, false);
  Rigidbody& body = Body(bus, true);
  Probe(zone);
  Probe(bus);
  Step();
  EXPECT_TRUE(Take().empty());

  body.MovePosition({1, 0, 0});
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.enter:bus", "bus.enter:zone"}));
  Step(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.stay:bus", "bus.stay:zone", "zone.stay:bus", "bus.stay:zone"}));

  body.MovePosition({10, 0, 0});
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.exit:bus", "bus.exit:zone"}));
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, SwitchingASideOffSendsNoExitAndBackOnEntersAgain) {
  struct Case {
    const char* name;
    std::function<void(Object& zone, bool on)> toggle;
  };
  const Case cases[] = {
      {"object inactive", [](Object& zone, bool on) { zone.SetActive(on); }},
      {"collider disabled", [](Object& zone, bool on) { zone.GetComponent<Collider>()->SetEnabled(on); }},
      {"parent inactive", [](Object& zone, bool on) { zone.Parent()->SetActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine fresh;
    std::vector<std::string> log;
    Object& holder = fresh.Tree().CreateObject("holder");
    Object& zone = fresh.Tree().CreateObject("zone", &holder);
    zone.AddComponent<Collider>().isTrigger = true;
    Object& bus = fresh.Tree().CreateObject("bus");
    bus.AddComponent<Collider>();
    bus.AddComponent<Rigidbody>().SetKinematic(true);
    bus.AddComponent<ContactProbe>(log, "bus");
    fresh.Frame(0.02f);
    ASSERT_EQ(log, (std::vector<std::string>{"bus.enter:zone"}));

    c.toggle(zone, false);
    fresh.Frame(0.02f);
    fresh.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"bus.enter:zone"})) << "no exit, no stay";
    c.toggle(zone, true);
    fresh.Frame(0.02f);
    EXPECT_EQ(log.back(), "bus.enter:zone");
    EXPECT_EQ(log.size(), 2u);
  }
}

TEST_F(PhysicsTest, MessagesReachColliderObjectAndBodyObjectOnce) {
  Object& bus = engine_.Tree().CreateObject("bus");
  Body(bus, false);
  Probe(bus);
  Object& door = Box("door", {0, 0, 0}, {1, 1, 1}, false, &bus);  // a child collider of the bus
  Probe(door);
  Box("coin", {0, 0, 0.2f}, {0.5f, 0.5f, 0.5f}, true);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"door.enter:coin", "bus.enter:coin"}));

  // Collider and body on one object: a single message.
  Object& van = Box("van", {20, 0, 0}, {1, 1, 1}, false);
  Body(van, false);
  Probe(van);
  Box("coin2", {20, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
  Step();
  std::vector<std::string> log = Take();
  EXPECT_EQ(std::count(log.begin(), log.end(), "van.enter:coin2"), 1);
}

TEST_F(PhysicsTest, StaticPairsNeverTouchAndTriggerPairsCount) {
  Object& a = Box("a", {0, 0, 0}, {2, 2, 2}, true);
  Object& b = Box("b", {0, 0, 0}, {2, 2, 2}, false);
  Probe(a);
  Probe(b);
  Step(2);
  EXPECT_TRUE(Take().empty()) << "no rigid body on either side";

  Object& mover = Box("mover", {0, 0, 0}, {1, 1, 1}, true);
  Body(mover, true);
  Probe(mover);
  Step();
  std::vector<std::string> log = Take();
  EXPECT_NE(std::find(log.begin(), log.end(), "mover.enter:a"), log.end()) << "trigger against trigger";
  EXPECT_NE(std::find(log.begin(), log.end(), "b.enter:mover"), log.end());
}

TEST_F(PhysicsTest, DynamicBodyIsPushedOutOfAWallAndCollidesOnce) {
  Object& wall = Box("wall", {0, 0, 5}, {10, 2, 1}, false);
  Object& bus = Box("bus", {0, 0, 0}, {2, 2, 4}, false);
  Rigidbody& body = Body(bus, false);
  Probe(wall);
  Probe(bus);
  body.velocity = {0, 0, 10};
  Step(30);
  Vec3 at = bus.GetTransform().Position();
  EXPECT_NEAR(at.z, 5 - 0.5f - 2, 1e-3f) << "resting against the wall face";
  EXPECT_EQ(at.y, 0) << "height kept";
  EXPECT_NEAR(body.velocity.z, 0, 1e-5f) << "no speed left into the wall";
  EXPECT_EQ(Take(), (std::vector<std::string>{"wall.hit:bus", "bus.hit:wall"}));

  // Driving into it again while it still rests there is the same contact.
  for (int i = 0; i < 10; ++i) {
    body.MovePosition(bus.GetTransform().Position() + Vec3{0, 0, 0.1f});
    Step();
  }
  EXPECT_TRUE(Take().empty());
  body.MovePosition({0, 0, -5});
  Step();
  body.MovePosition({0, 0, 2.6f});
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"wall.hit:bus", "bus.hit:wall"})) << "a new contact after leaving";
}

TEST_F(PhysicsTest, StaticCollidersMovedByTheGameAreSeenAtOnce) {
  Object& bays = engine_.Tree().CreateObject("bays");
  Object& bay = Box("bay", {30, 0, 0}, {2, 2, 2}, true, &bays);
  Object& bus = Box("bus", {0, 0, 0}, {1, 1, 1}, false);
  Body(bus, true);
  Probe(bus);
  Step();
  bay.GetTransform().SetLocalPosition({0, 0, 0});  // the bay moves on to the next stop
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"bus.enter:bay"}));
  bays.GetTransform().SetPosition({0, 0, 40});  // its parent moves it away again
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"bus.exit:bay"}));
  bay.GetComponent<Collider>()->size = {100, 2, 100};  // and it grows back over the bus
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"bus.enter:bay"}));
  bay.GetTransform().SetParent(&bus.GetTransform(), true);  // now part of the bus itself
  Step();
  std::vector<std::string> log = Take();
  EXPECT_NE(std::find(log.begin(), log.end(), "bus.exit:bay"), log.end());
  Step(2);
  EXPECT_TRUE(Take().empty()) << "a body's own colliders never meet";
}

// Static colliders sit in a grid on the ground; what a body meets, and the order of the
// messages, must not depend on where in it they are: far out on either side, spanning more
// of it than any list holds, or registered again after being switched off.
TEST_F(PhysicsTest, MessagesKeepRegistrationOrderWhereverTheCollidersSit) {
  Box("far", {-1000, 0, -1000}, {2, 2, 2}, true);
  Box("huge", {0, 0, 0}, {5000, 2, 5000}, true);
  Object& a = Box("a", {300, 0, 300}, {2, 2, 2}, true);
  Box("b", {300, 0, 300.5f}, {2, 2, 2}, true);
  Object& bus = Box("bus", {-1000, 0, -1000}, {1, 1, 1}, false);
  Rigidbody& body = Body(bus, true);
  Probe(bus);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"bus.enter:far", "bus.enter:huge"}));
  body.MovePosition({300, 0, 300});
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"bus.stay:huge", "bus.enter:a", "bus.enter:b", "bus.exit:far"}));
  a.SetActive(false);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"bus.stay:huge", "bus.stay:b"})) << "switched off: no exit";
  a.SetActive(true);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"bus.stay:huge", "bus.stay:b", "bus.enter:a"})) << "now the latest";
}

TEST_F(PhysicsTest, AStaticColliderMovedFarAcrossTheGridIsMetWhereItIsNow) {
  Object& gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
  Object& bus = Box("bus", {800, 0, -600}, {1, 1, 1}, false);
  Body(bus, true);
  Probe(bus);
  Step();
  EXPECT_TRUE(Take().empty());
  gate.GetTransform().SetPosition({800, 0, -600});
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"bus.enter:gate"}));
  gate.GetTransform().SetPosition({NAN, 0, INFINITY});  // a broken pose meets nothing and breaks nothing
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"bus.exit:gate"}));
  gate.GetTransform().SetPosition({800, 0, -600.5f});
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"bus.enter:gate"}));
}

TEST_F(PhysicsTest, KinematicBodiesGetStayAndAreNotPushed) {
  Object& zone = Box("zone", {0, 0, 0}, {4, 2, 4}, true);
  Box("wall", {0, 0, 0}, {1, 1, 1}, false);
  Object& bus = Box("bus", {0, 0, 0.5f}, {1, 1, 1}, false);
  Body(bus, true);
  Probe(zone);
  Step(3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.enter:bus", "zone.stay:bus", "zone.stay:bus"}));
  EXPECT_EQ(bus.GetTransform().Position().z, 0.5f);
}

TEST_F(PhysicsTest, ReceiversMaySwitchOffOrDestroyTheOtherSideMidDelivery) {
  Object& zone = Box("zone", {0, 0, 0}, {4, 2, 4}, true);
  Object& coin = Box("coin", {0, 0, 0}, {1, 1, 1}, true);
  Object& bus = Box("bus", {0, 0, 0}, {2, 2, 2}, false);
  Body(bus, true);
  Probe(zone);
  Probe(coin);
  bus.AddComponent<ContactProbe>(log_, "bus").onEnter = [&](Collider& other) {
    if (&other.GetObject() == &zone) zone.SetActive(false);
    if (&other.GetObject() == &coin) engine_.Tree().Destroy(coin);
  };
  Step();
  std::vector<std::string> log = Take();
  // zone is listed first, so it hears the bus before the bus switches it off.
  EXPECT_EQ(log, (std::vector<std::string>{"zone.enter:bus", "bus.enter:zone", "coin.enter:bus", "bus.enter:coin"}));
  Step(2);
  EXPECT_TRUE(Take().empty()) << "the switched-off zone and the destroyed coin are gone without exits";
}

TEST_F(PhysicsTest, RaycastSeesSolidsOnlyAndSkipsTheIgnoredBody) {
  Object& bus = Box("bus", {0, 0, 0}, {2, 2, 4}, false);
  Rigidbody& body = Body(bus, false);
  Box("gate", {0, 0, 6}, {4, 4, 1}, true);
  Object& wall = Box("wall", {0, 0, 10}, {4, 4, 2}, false);
  wall.GetTransform().SetEulerAngles({0, 30, 0});
  Step();
  float hit = engine_.GetPhysics().Raycast({0, 0, 0}, {0, 0, 1}, 50, &body);
  EXPECT_GT(hit, 8.0f);
  EXPECT_LT(hit, 9.0f);
  EXPECT_EQ(engine_.GetPhysics().Raycast({0, 0, 0}, {0, 0, 1}, 5, &body), -1) << "beyond the distance";
  EXPECT_EQ(engine_.GetPhysics().Raycast({0, 0, 0}, {0, 0, 1}, 50), 0) << "starts inside the bus";
  EXPECT_EQ(engine_.GetPhysics().Raycast({0, 0, 0}, {0, 0, -1}, 50, &body), -1);
}

TEST_F(PhysicsTest, SweepMeetsOnlyTheLevelsSolidStaticColliders) {
  // A wall across z = 10 (1 thick), a pillar standing in x = 8, a gate (a trigger), a bus (a body)
  // and a giant ground slab under everything (too big for the grid).
  Box("wall", {0, 2, 10}, {6, 4, 1}, false);
  Box("pillar", {8, 2, 0}, {1, 4, 1}, false);
  Box("gate", {0, 2, -10}, {6, 4, 1}, true);
  Body(Box("bus", {-8, 2, 0}, {2, 3, 6}, false), false);
  Box("ground", {0, -1, 0}, {5000, 2, 5000}, false);
  // Static colliders far off only make more lists; they never change an answer here.
  for (int i = 0; i < 200; ++i) Box("far", {500.0f + 10 * i, 2, 500}, {2, 2, 2}, false);
  Step();
  struct Case {
    const char* what;
    Vec3 from, to;
    float radius;
    float hit;  ///< negative: clear
  };
  const Case cases[] = {
      {"through the wall", {0, 2, 0}, {0, 2, 20}, 0, 9.5f},
      {"short of the wall", {0, 2, 0}, {0, 2, 9}, 0, -1},
      {"a sphere reaches the wall sooner", {0, 2, 0}, {0, 2, 20}, 0.5f, 9},
      {"beside the wall", {4, 2, 0}, {4, 2, 20}, 0, -1},
      {"beside it, but a wide sphere grazes its end", {4, 2, 0}, {4, 2, 20}, 1.5f, 8},
      {"the pillar on the way across", {0, 2, 0}, {20, 2, 0}, 0, 7.5f},
      {"a trigger is no obstacle", {0, 2, 0}, {0, 2, -20}, 0, -1},
      {"nor is a body", {0, 2, 0}, {-20, 2, 0}, 0, -1},
      {"the ground, from above", {0, 5, 3}, {0, -0.5f, 3}, 0, 5},
      {"starting inside the wall", {0, 2, 10}, {0, 2, 30}, 0, 0},
      {"a point in the open", {0, 2, 3}, {0, 2, 3}, 0.5f, -1},
  };
  const engine::Physics& physics = engine_.GetPhysics();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float hit = physics.SweepStatic(c.from, c.to, c.radius);
    if (c.hit < 0) {
      EXPECT_LT(hit, 0);
      EXPECT_FALSE(physics.SegmentHitsStatic(c.from, c.to, c.radius));
    } else {
      EXPECT_NEAR(hit, c.hit, 1e-3f);
      EXPECT_TRUE(physics.SegmentHitsStatic(c.from, c.to, c.radius));
    }
  }
}

}  // namespace

namespace {

bool SameBox(const OrientedBox& a, const OrientedBox& b) {
  return a.center == b.center && a.halfExtents == b.halfExtents && a.rotation == b.rotation;
}

TEST_F(PhysicsTest, TheKeptWorldBoxIsOfferedOnlyWhileNothingMovedOrReshapedIt) {
  Object& parent = engine_.Tree().CreateObject("parent");
  Object& car = Box("car", {3, 1, 4}, {2, 2, 5}, false, &parent);
  car.GetTransform().SetLocalEulerAngles({0, 30, 0});
  Collider& collider = *car.GetComponent<Collider>();
  Physics& physics = engine_.GetPhysics();
  Step();
  const auto offered = [&] { return physics.CurrentWorldBox(collider); };
  ASSERT_NE(offered(), nullptr);
  EXPECT_TRUE(SameBox(*offered(), collider.WorldBox()));

  // Each change is seen at once; the next step keeps the new box.
  const std::function<void()> changes[] = {
      [&] {
        car.GetTransform().SetPosition({5, 1, 4});
      },
      [&] {
        parent.GetTransform().SetLocalEulerAngles({0, 10, 0});
      },
      [&] {
        collider.size = Vec3{2, 2, 6};
      },
      [&] {
        collider.center = Vec3{0, 1, 0};
      },
  };
  for (size_t n = 0; n < std::size(changes); ++n) {
    SCOPED_TRACE(n);
    changes[n]();
    EXPECT_EQ(offered(), nullptr);
    Step();
    ASSERT_NE(offered(), nullptr);
    EXPECT_TRUE(SameBox(*offered(), collider.WorldBox()));
  }
  collider.SetEnabled(false);
  EXPECT_EQ(offered(), nullptr) << "an unregistered collider has no kept box";
}

}  // namespace
