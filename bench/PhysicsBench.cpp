// One physics step of a level-sized world and of much bigger ones: static colliders on a square
// grid (a quarter of them triggers, a third nested two levels deep) and moving bodies (half
// dynamic, half kinematic) driving through them. Arguments: colliders, bodies. Goals: about
// 20 microseconds a step for a shipped level's 300 colliders and 4 bodies, 200 for 4,800 and
// 64, and no allocation once running.

#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kSpacing = 12;  ///< world units between neighbouring static colliders

struct Listener : engine::Behaviour {
  std::string_view ClassName() const override { return "Listener"; }
  int heard = 0;
  void OnTriggerEnter(engine::Collider&) override { ++heard; }
  void OnTriggerStay(engine::Collider&) override { ++heard; }
  void OnTriggerExit(engine::Collider&) override { ++heard; }
};

/// Colliders per row of the grid.
int Columns(int colliders) { return std::max(1, static_cast<int>(std::ceil(std::sqrt(colliders)))); }

void BuildLevel(engine::Engine& engine, int colliders) {
  engine::Object& level = engine.Tree().CreateObject("level");
  engine::Object& block = engine.Tree().CreateObject("block", &level);
  const int columns = Columns(colliders);
  for (int i = 0; i < colliders; ++i) {
    engine::Object& thing = engine.Tree().CreateObject("thing", i % 3 == 0 ? &block : &level);
    thing.GetTransform().SetPosition(
        {static_cast<float>(i % columns) * kSpacing, 0, static_cast<float>(i / columns) * kSpacing});
    thing.GetTransform().SetEulerAngles({0, static_cast<float>(i * 7 % 90), 0});
    auto& collider = thing.AddComponent<engine::Collider>();
    collider.size = {3, 2, 3};
    collider.isTrigger = i % 4 == 0;
    if (collider.isTrigger) thing.AddComponent<Listener>();
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  const int colliders = static_cast<int>(state.range(0));
  const int bodyCount = static_cast<int>(state.range(1));
  engine::Engine engine;
  BuildLevel(engine, colliders);
  const float extent = static_cast<float>(Columns(colliders)) * kSpacing;
  std::vector<engine::Rigidbody*> bodies;
  for (int b = 0; b < bodyCount; ++b) {
    engine::Object& bus = engine.Tree().CreateObject("bus");
    bus.AddComponent<engine::Collider>().size = {2.5f, 3, 10};
    bus.AddComponent<Listener>();
    engine::Rigidbody& body = bus.AddComponent<engine::Rigidbody>();
    body.SetKinematic(b % 2 == 1);
    bodies.push_back(&body);
  }
  // Each body drives up its own lane of the grid and starts over at the far end.
  auto lane = [&](size_t b) { return 6.0f + extent * static_cast<float>(b) / static_cast<float>(bodyCount); };
  int step = 0;
  auto drive = [&] {
    for (size_t b = 0; b < bodies.size(); ++b) {
      float z = 6 + std::fmod(static_cast<float>(step + b * 37) * 0.3f, extent);
      bodies[b]->MovePosition({lane(b), 0, z});
    }
    ++step;
  };
  for (size_t b = 0; b < bodies.size(); ++b) bodies[b]->GetTransform().SetPosition({lane(b), 0, 6});
  engine::Physics& physics = engine.GetPhysics();
  for (int i = 0; i < 100; ++i) {
    drive();
    physics.Step(0.02f);
  }
  size_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    drive();
    physics.Step(0.02f);
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep)
    ->ArgsProduct({{300, 1200, 4800}, {4, 16, 64}})
    ->ArgNames({"colliders", "bodies"})
    ->Unit(benchmark::kMicrosecond);

// The driving camera's question, once a frame: does the 15-unit line from the bus to the camera
// meet a static collider? Asked along a lane of the grid, so near colliders are the same however
// big the world is; the time should not grow with the colliders far away.
void BM_SweepStatic(benchmark::State& state) {
  const int colliders = static_cast<int>(state.range(0));
  engine::Engine engine;
  BuildLevel(engine, colliders);
  engine::Physics& physics = engine.GetPhysics();
  physics.Step(0.02f);  // files the colliders in the grid
  int step = 0;
  int hits = 0;
  for (auto _ : state) {
    const float z = 6 + static_cast<float>(step++ % 100) * 0.7f;
    const engine::Vec3 bus{6, 1.5f, z};
    hits += physics.SegmentHitsStatic(bus, bus + engine::Vec3{2, 4.5f, -14}, 0.3f);
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_SweepStatic)->Arg(300)->Arg(4800)->Arg(19200)->ArgName("colliders")->Unit(benchmark::kNanosecond);

}  // namespace
