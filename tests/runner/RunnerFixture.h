#pragma once
// A small scene for the runner's tests: a counter component of the game's own kind with one
// field of every dumped type, a button bound to it, a horn held by pointer down and up, and
// a vehicle tagged "Player".

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/FieldWriter.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "runner/ScriptRunner.h"
#include "runner/TraceWriter.h"

namespace runnertest {

class Counter : public engine::Behaviour {
 public:
  int count = 0;
  bool horn = false;
  float speed = 0.1f;
  std::string label = "bus";
  engine::Handle<engine::Object> panel;
  engine::Handle<engine::Object> unset;
  engine::Handle<engine::Image> gauge;
  engine::Handle<engine::Text> caption;
  engine::Handle<engine::Object> okButton;
  std::vector<int> seats{1, 2};

  std::string_view ClassName() const override { return "Counter"; }
  bool IsGameComponent() const override { return true; }
  void Describe(engine::FieldWriter& out) const override {
    out.Field("count", count);
    out.Field("horn", horn);
    out.Field("speed", speed);
    out.Field("label", std::string_view(label));
    out.Field("panel", panel);
    out.Field("unset", unset);
    out.Field("gauge", gauge);
    out.Field("caption", caption);
    out.Field("okButton", okButton);
    out.Field("seats", seats);
  }
  engine::CallResult Call(std::string_view operation, const engine::Args& args) override {
    static const std::array<engine::Operation<Counter>, 3> kOperations{{
        {"Add", "i", [](Counter& self, const engine::Args& a) { self.count += a.Int(0); }},
        {"Bump", "",
         [](Counter& self, const engine::Args&) { self.GetEngine().Log("bump " + std::to_string(++self.count)); }},
        {"HornBtn", "b", [](Counter& self, const engine::Args& a) { self.horn = a.Bool(0); }},
    }};
    return engine::Dispatch(*this, operation, args, kOperations);
  }
};

/// Builds the test scene "Yard".
inline void RegisterYard(engine::Engine& engine) {
  engine.Tree().Scenes().Register("Yard", [](engine::Engine& e) -> std::optional<std::string> {
    engine::Object& root = e.Tree().CreateObject("Yard");
    auto& counter = root.AddComponent<Counter>();
    engine::Object& panel = e.Tree().CreateObject("Panel", &root);
    counter.panel = &panel;
    counter.gauge = &panel.AddComponent<engine::Image>();
    counter.gauge->SetFillAmount(0.25f);
    counter.caption = &panel.AddComponent<engine::Text>();
    counter.caption->SetValue("Level 1");
    engine::Object& ok = e.Tree().CreateObject("Ok", &panel);
    auto& okButton = ok.AddComponent<engine::Button>();
    okButton.onClick.push_back({&counter, "Bump", {}});
    counter.okButton = &ok;
    engine::Object& adder = e.Tree().CreateObject("Adder", &panel);
    adder.AddComponent<engine::Button>().onClick.push_back({&counter, "Add", engine::Args({"5"})});
    engine::Object& horn = e.Tree().CreateObject("Horn", &panel);
    auto& hornButton = horn.AddComponent<engine::Button>();
    hornButton.onPointerDown.push_back({&counter, "HornBtn", engine::Args({"true"})});
    hornButton.onPointerUp.push_back({&counter, "HornBtn", engine::Args({"false"})});
    engine::Object& bus = e.Tree().CreateObject("Bus", &root);
    bus.SetTag("Player");
    bus.AddComponent<engine::VehicleController>();
    return std::nullopt;
  });
}

/// An engine with the yard registered, its trace collected in memory.
struct Yard {
  std::ostringstream out;
  runner::TraceWriter trace{&out};
  engine::Engine engine{engine::EngineSettings{1, nullptr, &trace}};
  runner::FixedClockHost host{engine, 60};
  runner::ScriptRunner runner{engine, trace, host};

  Yard() {
    trace.SetClock(&engine);
    RegisterYard(engine);
  }
  bool Run(std::string_view script) { return runner.Run(runner::ParseScript(script)); }
  Counter* FindCounter() { return engine.Tree().FindObjectOfType<Counter>(); }
  /// The trace lines so far, parsed.
  std::vector<runner::Json> Lines() const {
    std::vector<runner::Json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(runner::Json::parse(line));
    return lines;
  }
  std::vector<runner::Json> Events(std::string_view event) const {
    std::vector<runner::Json> found;
    for (auto& line : Lines())
      if (line["event"] == event) found.push_back(line);
    return found;
  }
};

}  // namespace runnertest
