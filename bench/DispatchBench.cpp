// Cost of one hook call: 10,000 trivial behaviours updated by the frame loop.

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/engine/Engine.h"

namespace {

struct Trivial : engine::Behaviour {
  std::string_view ClassName() const override { return "Trivial"; }
  int ticks = 0;
  void Update() override { ++ticks; }
};

void BM_HookDispatch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Engine engine;
  engine.Tree().Scenes().Register("Crowd", [count](engine::Engine& e) -> std::optional<std::string> {
    for (int i = 0; i < count; ++i) e.Tree().CreateObject("b").AddComponent<Trivial>();
    return std::nullopt;
  });
  engine.Tree().LoadSceneNow("Crowd");
  engine.Frame(1.0f / 60);
  // Time scale 0: no physics steps, so a frame is starts (none), updates, sequences, late updates.
  engine.Schedule().SetTimeScale(0);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Frame(1.0f / 60);
  std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  // Two hook passes per frame (update and late update); the frame's own fixed cost is shared out.
  state.counters["ns_per_hook"] = elapsed.count() / (static_cast<double>(state.iterations()) * count * 2);
}
BENCHMARK(BM_HookDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
