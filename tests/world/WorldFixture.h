#pragma once
// A bare scene for the roadside components: tests add objects in `content` and step frames.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

namespace game::testing {

class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture() {
    engine_.Tree().Scenes().Register("World", [this](engine::Engine& e) -> std::optional<std::string> {
      if (content) content(e);
      return std::nullopt;
    });
  }
  void Boot() {
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("World"));
    Frames(1);
  }
  void Frames(int count, float fps = 100) {
    for (int i = 0; i < count; ++i) engine_.Frame(1.0f / fps);
  }
  void Seconds(double seconds, float fps = 100) { Frames(static_cast<int>(std::lround(seconds * fps)), fps); }

  /// A collider on an object with the given tag, to hand to trigger hooks.
  engine::Collider& Toucher(std::string tag) {
    engine::Object& object = engine_.Tree().CreateObject(tag + "Toucher");
    object.SetTag(std::move(tag));
    return object.AddComponent<engine::Collider>();
  }

  std::function<void(engine::Engine&)> content;
  engine::Engine engine_;
};

}  // namespace game::testing
