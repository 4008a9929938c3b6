// A roster answers what the tree's own search answers, in every state a member can be in.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Probe.h"
#include "platform/core/Roster.h"

namespace {

// A behaviour that puts itself on the roster as soon as it is attached. Joining in Awake would be
// too late, since a member on an inactive object has not been awakened yet.
class Member : public engine::Behaviour {
 public:
  Member(engine::Roster<Member>& roster, std::string label) : label(std::move(label)), roster_(roster) {}
  std::string_view ClassName() const override { return "Member"; }
  std::string label;

 protected:
  void OnAttached() override { roster_.Join(*this); }

 private:
  engine::Roster<Member>& roster_;
};

class RosterTest : public ::testing::Test, public probe::EngineFixture {
 public:
  Member& Add(engine::Object& object, std::string label) { return object.AddComponent<Member>(roster, label); }
  engine::Object& Make(const char* name, engine::Object* parent = nullptr, bool active = true) {
    engine::Object& object = engine.Tree().CreateObject(name, parent);
    object.SetActive(active);
    return object;
  }
  /// The roster's answer, checked against the tree's search.
  std::string Found() {
    // Pointers are compared, not labels, so the two searches must agree on the very same
    // component. Null on both sides means that nothing is running and reads as "none".
    const Member* fromRoster = roster.FirstRunning(engine.Tree());
    EXPECT_EQ(fromRoster, engine.Tree().FindObjectOfType<Member>());
    return fromRoster ? fromRoster->label : "none";
  }

  engine::Roster<Member> roster;
};

// One scene to build and the label of the member that should be found in it.
struct TreeCase {
  const char* name;
  std::function<void(RosterTest&)> build;
  const char* found;
};

TEST_F(RosterTest, FindsWhatTheTreeFindsInEveryState) {
  const TreeCase cases[] = {
      {"no member", [](RosterTest& t) { t.Make("empty"); }, "none"},
      {"switched off", [](RosterTest& t) { t.Add(t.Make("bus", nullptr, false), "bus"); }, "none"},
      {"under a switched-off parent",
       [](RosterTest& t) { t.Add(t.Make("bus", &t.Make("level", nullptr, false)), "bus"); }, "none"},
      {"one running", [](RosterTest& t) { t.Add(t.Make("bus"), "bus"); }, "bus"},
      {"one running beside one off",
       [](RosterTest& t) {
         t.Add(t.Make("off", nullptr, false), "off");
         t.Add(t.Make("on"), "on");
       },
       "on"},
      {"two running: the tree's order, not the order they joined",
       [](RosterTest& t) {
         // The object made first gets its member last, so the order of joining and the order in
         // the tree disagree.
         engine::Object& first = t.Make("first");
         t.Add(t.Make("second"), "second");
         t.Add(first, "first");
       },
       "first"},
      {"two on one object: the object's first",
       [](RosterTest& t) {
         engine::Object& bus = t.Make("bus");
         t.Add(bus, "one");
         t.Add(bus, "two");
       },
       "one"},
      {"kept across loads",
       [](RosterTest& t) {
         engine::Object& kept = t.Make("kept");
         // This case stays last in the table: its object survives loads and would still be running
         // in the scene of a case after it.
         t.engine.Tree().DontDestroyOnLoad(kept);
         t.Add(kept, "kept");
       },
       "kept"},
  };
  // The cases share one engine and one roster. Each load frees the members of the scene before, so
  // a roster that held on to them would give a wrong answer in the next case.
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scene(c.name, [&](engine::Engine&) { c.build(*this); });
    ASSERT_TRUE(engine.Tree().LoadSceneNow(c.name));
    EXPECT_EQ(Found(), c.found);
  }
}

TEST_F(RosterTest, SeesAMemberThatStartsLateForgetsOneFreedAndSeesTheNext) {
  engine::Object* level = nullptr;
  engine::Object* bus = nullptr;
  // A starting text that Found never returns, so a hook that did not run cannot pass for an
  // answer.
  std::string seenWhileWaking = "not asked";
  Scene("S", [&](engine::Engine&) {
    level = &Make("level", nullptr, false);
    // Asked from a hook of the very walk that switches the bus on, before the bus wakes.
    AddProbe(Make("asker", level), "asker").onEnable = [&] { seenWhileWaking = Found(); };
    // Made after the asker under the same parent, so the walk reaches the asker first and the bus
    // has not been awakened when the question is asked.
    bus = &Make("bus", level);
    Add(*bus, "bus");
  });
  ASSERT_TRUE(engine.Tree().LoadSceneNow("S"));
  EXPECT_EQ(Found(), "none");

  level->SetActive(true);
  EXPECT_EQ(seenWhileWaking, "bus");
  // Switches off the component only. What counts for the search is whether the object is active in
  // the tree.
  bus->GetComponent<Member>()->SetEnabled(false);
  EXPECT_EQ(Found(), "bus") << "a switched-off member still counts, as in the tree";

  engine.Tree().Destroy(*bus);
  // Destroy takes effect at the end of a frame, so the bus is freed only once this has run.
  engine.Frame(kFrame);
  EXPECT_EQ(Found(), "none");

  // Joins while the game is running, under a parent already switched on, and is found without a
  // scene load or another frame.
  Add(Make("second", level), "second");
  EXPECT_EQ(Found(), "second");
}

}  // namespace
