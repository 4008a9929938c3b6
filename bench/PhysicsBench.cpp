// One physics step of a level-sized world: ~300 colliders (a quarter of them triggers, some
// nested two levels deep), 4 moving bodies driving through them. Goal: about 20 microseconds
// per step and no allocation once running.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

struct Listener : engine::Behaviour {
  std::string_view ClassName() const override { return "Listener"; }
  int heard = 0;
  void OnTriggerEnter(engine::Collider&) override { ++heard; }
  void OnTriggerStay(engine::Collider&) override { ++heard; }
  void OnTriggerExit(engine::Collider&) override { ++heard; }
};

void BuildLevel(engine::Engine& engine, int colliders) {
  engine::Object& level = engine.CreateObject("level");
  engine::Object& block = engine.CreateObject("block", &level);
  for (int i = 0; i < colliders; ++i) {
    engine::Object& thing = engine.CreateObject("thing", i % 3 == 0 ? &block : &level);
    thing.GetTransform().SetPosition({static_cast<float>((i % 20) * 12), 0, static_cast<float>((i / 20) * 12)});
    thing.GetTransform().SetEulerAngles({0, static_cast<float>(i * 7 % 90), 0});
    auto& collider = thing.AddComponent<engine::Collider>();
    collider.size = {3, 2, 3};
    collider.isTrigger = i % 4 == 0;
    if (collider.isTrigger) thing.AddComponent<Listener>();
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  engine::Engine engine;
  BuildLevel(engine, static_cast<int>(state.range(0)));
  std::vector<engine::Rigidbody*> bodies;
  for (int b = 0; b < 4; ++b) {
    engine::Object& bus = engine.CreateObject("bus");
    bus.GetTransform().SetPosition({6.0f + b * 30, 0, 6});
    bus.AddComponent<engine::Collider>().size = {2.5f, 3, 10};
    bus.AddComponent<Listener>();
    engine::Rigidbody& body = bus.AddComponent<engine::Rigidbody>();
    body.SetKinematic(b % 2 == 1);
    bodies.push_back(&body);
  }
  engine::Physics& physics = engine.GetPhysics();
  int step = 0;
  auto drive = [&] {
    for (size_t b = 0; b < bodies.size(); ++b) {
      float z = 6 + static_cast<float>((step + b * 37) % 2000) * 0.1f;
      bodies[b]->MovePosition({6.0f + b * 30, 0, z});
    }
    ++step;
  };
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
BENCHMARK(BM_PhysicsStep)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
