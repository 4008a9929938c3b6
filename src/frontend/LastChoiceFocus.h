#pragma once
// A screen of choices opens with the focus on the one the player made last time (the mode, the
// level), read from the store each time the screen opens, so keys and a pad pick up where the
// player left off. Only the focus moves: what is marked and stored stays the screen's own.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace game {

class LastChoiceFocus : public engine::Behaviour {
 public:
  /// The stored key whose value is the index of the last choice.
  std::string storedKey;
  /// The screen's choices, index = stored value.
  std::vector<engine::Handle<engine::Button>> choices;

  std::string_view ClassName() const override { return "LastChoiceFocus"; }

  void OnEnable() override;
};

}  // namespace game
