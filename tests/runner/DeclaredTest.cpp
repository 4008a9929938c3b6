// A declared operation takes authored text arguments as its member function's parameters ask
// (int, float, bool, text): a call with the wrong count or an argument that does not parse (a
// float that is no finite number included) is refused before the function runs, and a name the
// list lacks is unknown. A declared field list writes members, getters and writers of their own
// in its order.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Declared.h"
#include "platform/engine/Engine.h"
#include "runner/JsonFieldWriter.h"

namespace {

using engine::CallResult;

/// Writes down each call that reached it, with its arguments as it received them.
class Horn : public engine::Declared<Horn> {
 public:
  std::string_view ClassName() const override { return "Horn"; }

  std::string heard;
  int blasts = 2;

  void Sound() { heard = "Sound"; }
  void Blasts(int count) { heard = "Blasts " + std::to_string(count); }
  void Pitch(float hertz) { heard = "Pitch " + std::to_string(hertz); }
  void Mute(bool on) { heard = on ? "Mute on" : "Mute off"; }
  void Tune(const std::string& name) { heard = "Tune " + name; }
  void Play(int times, float seconds, bool loud, std::string_view tune) {
    heard = "Play " + std::to_string(times) + " " + std::to_string(seconds) + (loud ? " loud " : " soft ") +
            std::string(tune);
  }

  float Loudness() const { return 0.5f; }
  void WriteBlasts(engine::FieldWriter& out, std::string_view name) const {
    out.BeginList(name);
    for (int i = 0; i < blasts; ++i) out.Number({}, i);
    out.EndList();
  }

  static constexpr engine::Operation<Horn> kOperations[] = {
      engine::Bind<&Horn::Sound>("Sound"), engine::Bind<&Horn::Blasts>("Blasts"), engine::Bind<&Horn::Pitch>("Pitch"),
      engine::Bind<&Horn::Mute>("Mute"),   engine::Bind<&Horn::Tune>("Tune"),     engine::Bind<&Horn::Play>("Play"),
  };
  static constexpr engine::DumpField<Horn> kFields[] = {
      engine::Field<&Horn::blasts>("blasts"),
      engine::Field<&Horn::Loudness>("loudness"),
      engine::Field<&Horn::WriteBlasts>("each"),
  };
};

/// Declares nothing: the plain component's answers stand.
class Bell : public engine::Declared<Bell> {
 public:
  std::string_view ClassName() const override { return "Bell"; }
};

static_assert(Horn::kOperations[0].signature.empty());
static_assert(Horn::kOperations[5].signature == "ifbs");

TEST(Declared, CallsTakeTheirArgumentsAsTheParametersAsk) {
  struct Case {
    std::string_view operation;
    std::vector<std::string> args;
    CallResult result;
    std::string heard;  ///< what the call did; empty when it must not have run
  };
  const Case cases[] = {
      {"Sound", {}, CallResult::Done, "Sound"},
      {"Blasts", {"3"}, CallResult::Done, "Blasts 3"},
      {"Blasts", {"-2"}, CallResult::Done, "Blasts -2"},
      {"Pitch", {"440.5"}, CallResult::Done, "Pitch 440.500000"},
      {"Pitch", {"3"}, CallResult::Done, "Pitch 3.000000"},
      {"Mute", {"true"}, CallResult::Done, "Mute on"},
      {"Mute", {"0"}, CallResult::Done, "Mute off"},
      {"Tune", {"depot march"}, CallResult::Done, "Tune depot march"},
      {"Tune", {""}, CallResult::Done, "Tune "},
      {"Play", {"2", "1.5", "1", "march"}, CallResult::Done, "Play 2 1.500000 loud march"},
      // Wrong count.
      {"Sound", {"1"}, CallResult::BadArguments, ""},
      {"Blasts", {}, CallResult::BadArguments, ""},
      {"Blasts", {"1", "2"}, CallResult::BadArguments, ""},
      {"Play", {"2", "1.5", "1"}, CallResult::BadArguments, ""},
      // Arguments that do not parse as their parameter.
      {"Blasts", {"2.5"}, CallResult::BadArguments, ""},
      {"Blasts", {"three"}, CallResult::BadArguments, ""},
      {"Blasts", {"99999999999"}, CallResult::BadArguments, ""},
      {"Pitch", {"high"}, CallResult::BadArguments, ""},
      {"Pitch", {""}, CallResult::BadArguments, ""},
      {"Pitch", {"nan"}, CallResult::BadArguments, ""},
      {"Pitch", {"-inf"}, CallResult::BadArguments, ""},
      {"Pitch", {"1e39"}, CallResult::BadArguments, ""},
      {"Mute", {"yes"}, CallResult::BadArguments, ""},
      {"Play", {"2", "1.5", "maybe", "march"}, CallResult::BadArguments, ""},
      // Names the list lacks.
      {"Honk", {}, CallResult::UnknownOperation, ""},
      {"sound", {}, CallResult::UnknownOperation, ""},
      {"", {}, CallResult::UnknownOperation, ""},
  };
  engine::Engine engine;
  Horn& horn = engine.Tree().CreateObject("Horn").AddComponent<Horn>();
  for (const Case& c : cases) {
    horn.heard.clear();
    EXPECT_EQ(horn.Call(c.operation, engine::Args(c.args)), c.result) << c.operation;
    EXPECT_EQ(horn.heard, c.heard) << c.operation;
  }
}

TEST(Declared, FieldsAreWrittenInListOrderFromMembersGettersAndWriters) {
  engine::Engine engine;
  Horn& horn = engine.Tree().CreateObject("Horn").AddComponent<Horn>();
  runner::JsonFieldWriter out;
  horn.Describe(out);
  EXPECT_EQ(out.Take().dump(), R"({"blasts":2,"loudness":0.5,"each":[0,1]})");
}

TEST(Declared, AComponentWithoutListsHasNoOperationsAndNoFields) {
  engine::Engine engine;
  Bell& bell = engine.Tree().CreateObject("Bell").AddComponent<Bell>();
  EXPECT_EQ(bell.Call("Ring", engine::Args()), CallResult::UnknownOperation);
  runner::JsonFieldWriter out;
  bell.Describe(out);
  EXPECT_EQ(out.Take().dump(), "{}");
}

}  // namespace
