#include "runner/ButtonPress.h"

namespace runner {

namespace {

const std::vector<engine::Binding>& BindingsOf(const engine::Button& button, ButtonAction action) {
  switch (action) {
    case ButtonAction::Down:
      return button.onPointerDown;
    case ButtonAction::Up:
      return button.onPointerUp;
    case ButtonAction::Click:
      break;
  }
  return button.onClick;
}

bool Bound(const engine::Button& button, ButtonAction action, std::string_view operation,
           const std::vector<std::string>& args) {
  for (const engine::Binding& binding : BindingsOf(button, action))
    if (binding.Matches(operation, args)) return true;
  return false;
}

}  // namespace

ButtonSearch FindButton(engine::Engine& engine, ButtonAction action, std::string_view operation,
                        const std::vector<std::string>& args) {
  ButtonSearch search;
  engine.Tree().VisitRunning([&](engine::Object& object) {
    for (const auto& component : object.Components()) {
      auto* button = dynamic_cast<engine::Button*>(component.get());
      if (!button || !button->Running() || !Bound(*button, action, operation, args)) continue;
      if (button->interactable || action == ButtonAction::Up) {
        search.pressable = button;
        return false;
      }
      search.foundUnpressable = true;
    }
    return true;
  });
  return search;
}

}  // namespace runner
