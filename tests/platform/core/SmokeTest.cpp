#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace {

struct Counter : engine::Behaviour {
  std::string_view ClassName() const override { return "Counter"; }
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(EngineSmoke, RunsUpdatesOfBuiltScene) {
  engine::Engine engine;
  Counter* counter = nullptr;
  engine.Tree().Scenes().Register("S", [&](engine::Engine& e) -> std::optional<std::string> {
    counter = &e.Tree().CreateObject("a").AddComponent<Counter>();
    return std::nullopt;
  });
  ASSERT_TRUE(engine.Tree().LoadSceneNow("S"));
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(counter->updates, 2);
}

}  // namespace
