#include "platform/ui/Button.h"

#include "platform/engine/Engine.h"

namespace engine {

std::string Binding::QualifiedName() const {
  const Component* component = target.Get();
  return component ? std::string(component->ClassName()) + "." + operation : operation;
}

bool Binding::Matches(std::string_view name, const std::vector<std::string>& arguments) const {
  bool nameMatches = name == operation || name == QualifiedName();
  if (!nameMatches) return false;
  return arguments.empty() || arguments == args.Values();
}

bool Binding::Call() const {
  Component* component = target.Get();
  if (!component) return false;
  CallResult result = component->Call(operation, args);
  if (result == CallResult::Done) return true;
  component->GetEngine().ReportError(
      "button binding " + QualifiedName() +
      (result == CallResult::UnknownOperation ? " names no operation" : " has arguments the operation refuses"));
  return false;
}

void Button::NotePress(PressKind kind) const {
  if (FrameTap* tap = GetEngine().Tap()) tap->OnPress(*this, kind);
}

void Button::Click() {
  if (!Pressable()) return;
  NotePress(PressKind::Click);
  // A binding may load a scene or switch this button off; each binding still runs once.
  std::vector<Binding> bindings = onClick;
  for (const Binding& binding : bindings) binding.Call();
}

void Button::PointerDown() {
  if (!Pressable()) return;
  NotePress(PressKind::Down);
  std::vector<Binding> bindings = onPointerDown;
  for (const Binding& binding : bindings) binding.Call();
}

void Button::PointerUp() {
  NotePress(PressKind::Up);
  std::vector<Binding> bindings = onPointerUp;
  for (const Binding& binding : bindings) binding.Call();
}

bool Button::Binds(std::string_view operation, const std::vector<std::string>& arguments) const {
  for (const auto* list : {&onClick, &onPointerDown, &onPointerUp})
    for (const Binding& binding : *list)
      if (binding.Matches(operation, arguments)) return true;
  return false;
}

}  // namespace engine
