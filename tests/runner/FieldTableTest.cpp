// A dump table writes each field in its type's form and in the table's order: pointers to
// assets as their names (never as flags), enums as numbers, colours and lists as lists, any
// component handle as whether its object runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTable.h"
#include "platform/engine/Engine.h"
#include "runner/JsonFieldWriter.h"

namespace {

enum class Axis { X, Y, Z };

struct Sample : engine::Behaviour {
  std::string_view ClassName() const override { return "Sample"; }

  int count = 3;
  bool on = true;
  std::string label = "bay";
  Axis axis = Axis::Z;
  engine::Color tint{0.5f, 0.25f, 1, 1};
  const engine::AudioClip* clip = nullptr;
  const engine::AudioClip* otherClip = nullptr;
  std::vector<const engine::AudioClip*> clips;
  engine::Handle<engine::AudioSource> source;
  std::vector<engine::Handle<engine::AudioSource>> sources;
  std::vector<std::string> names{"a", "b"};

  void Describe(engine::FieldWriter& out) const override {
    using Self = Sample;
    static constexpr engine::DumpField<Self> kFields[] = {
        {"count", engine::Member<&Self::count>},         {"on", engine::Member<&Self::on>},
        {"label", engine::Member<&Self::label>},         {"axis", engine::Member<&Self::axis>},
        {"tint", engine::Member<&Self::tint>},           {"clip", engine::Member<&Self::clip>},
        {"otherClip", engine::Member<&Self::otherClip>}, {"clips", engine::Member<&Self::clips>},
        {"source", engine::Member<&Self::source>},       {"sources", engine::Member<&Self::sources>},
        {"names", engine::Member<&Self::names>},
    };
    engine::WriteFields(out, *this, kFields);
  }
};

TEST(FieldTable, EachFieldInItsTypesFormAndInTableOrder) {
  engine::Engine engine;
  engine::AudioClip horn;
  horn.name = "horn";
  engine::Object& holder = engine.Tree().CreateObject("Holder");
  Sample& sample = holder.AddComponent<Sample>();
  engine::Object& speaker = engine.Tree().CreateObject("Speaker");
  sample.clip = &horn;
  sample.clips = {&horn, nullptr};
  sample.source = &speaker.AddComponent<engine::AudioSource>();
  sample.sources = {sample.source, {}};

  runner::JsonFieldWriter out;
  sample.Describe(out);
  const runner::Json dumped = out.Take();
  EXPECT_EQ(dumped.dump(),
            R"({"count":3,"on":true,"label":"bay","axis":2,"tint":[0.5,0.25,1,1],"clip":"horn","otherClip":"",)"
            R"("clips":["horn",""],"source":true,"sources":[true,null],"names":["a","b"]})");
}

}  // namespace
