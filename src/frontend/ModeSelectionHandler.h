#pragma once
// The mode screen: city (0) or off-road (1), stored at once and marked with an outline.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace game {

class ModeSelectionHandler : public engine::Behaviour {
 public:
  engine::Handle<engine::Object> playBtn;
  engine::Handle<engine::Image> cityOutline;
  engine::Handle<engine::Image> offroadOutline;

  void SelectedMode(int modeNo);
  void PlayBtn();

  std::string_view ClassName() const override { return "ModeSelectionHandler"; }
  bool IsGameComponent() const override { return true; }
  void Describe(engine::FieldWriter& out) const override;
  engine::CallResult Call(std::string_view operation, const engine::Args& args) override;
};

}  // namespace game
