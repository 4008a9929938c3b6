#pragma once
// An arrow sign that shows a randomly drawn picture, changing at a fixed interval.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace game {

class RandomArrow : public engine::Behaviour {
 public:
  static constexpr float kFirstChangeSeconds = 1.0f;
  static constexpr float kChangeIntervalSeconds = 2.2f;

  /// Sprite names to choose from.
  std::vector<std::string> randomImages;
  engine::Handle<engine::Object> randomImage;

  void ChangingImage();

  std::string_view ClassName() const override { return "RandomArrow"; }
  bool IsGameComponent() const override { return true; }
  /// Changes its picture from timed calls, not from frame hooks.
  unsigned FrameHooks() const override { return 0; }
  void Describe(engine::FieldWriter& out) const override;
  engine::CallResult Call(std::string_view operation, const engine::Args& args) override;

  void Start() override;
};

}  // namespace game
