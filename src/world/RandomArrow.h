#pragma once
// An arrow sign that shows a randomly drawn picture, changing at a fixed interval.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace game {

class RandomArrow : public engine::Declared<RandomArrow> {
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

  void Start() override;

  static constexpr engine::Operation<RandomArrow> kOperations[] = {
      engine::Bind<&RandomArrow::ChangingImage>("ChangingImage"),
  };
  static constexpr engine::DumpField<RandomArrow> kFields[] = {
      engine::Field<&RandomArrow::randomImages>("randomImages"),
      engine::Field<&RandomArrow::randomImage>("randomImage"),
  };
};

}  // namespace game
