#pragma once
// Finding the button a player would press: running, interactable, bound to an operation.

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

namespace runner {

enum class ButtonAction { Click, Down, Up };

struct ButtonSearch {
  engine::Button* pressable = nullptr;
  /// A running button is bound to it but cannot be pressed now.
  bool foundUnpressable = false;
};

/// The first running button (depth first) whose bindings for `action` match `operation`
/// ("Operation" or "Class.Operation") and `args` (empty: any). Letting go (`Up`) needs no
/// interactable flag: a held button is released even when it has just been made unpressable.
ButtonSearch FindButton(engine::Engine& engine, ButtonAction action, std::string_view operation,
                        const std::vector<std::string>& args = {});

}  // namespace runner
