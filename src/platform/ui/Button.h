#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FrameTap.h"
#include "platform/core/Handle.h"
#include "platform/core/Operation.h"

namespace engine {

/// One named operation of a component, with its authored arguments.
struct Binding {
  Handle<Component> target;
  std::string operation;
  Args args;

  /// "Class.Operation" of the target.
  std::string QualifiedName() const;
  /// Whether `name` ("Operation" or "Class.Operation") and `arguments` pick this binding.
  bool Matches(std::string_view name, const std::vector<std::string>& arguments) const;
  /// Calls it; false (and an error report) when the target is gone or refuses the call.
  bool Call() const;
};

/// A pressable control. A click calls its on-click bindings in order; pointer down and up
/// call their own (the horn is held).
class Button : public Component {
 public:
  std::string_view ClassName() const override { return "Button"; }

  bool interactable = true;
  /// Drawn faded, yet pressed as usual: an offer the player cannot afford still answers, with
  /// its not-enough-coins notice.
  bool dimmed = false;
  /// What presses it besides a pointer and the focus: "back" (going back), or a control of its
  /// own ("pause", "horn", ...); empty for an ordinary button. See FocusNavigator.
  std::string action;
  /// Where the focus starts when this button's screen opens (else the first in the focus order).
  bool focusFirst = false;
  /// Takes the focus when it comes onto a screen already open: the way on that a choice on the
  /// screen brings out (choose a level, and Start is where Enter goes next).
  bool focusWhenShown = false;
  std::vector<Binding> onClick;
  std::vector<Binding> onPointerDown;
  std::vector<Binding> onPointerUp;

  /// Running and interactable.
  bool Pressable() const { return Running() && interactable; }
  void Click();
  void PointerDown();
  void PointerUp();
  bool Binds(std::string_view operation, const std::vector<std::string>& arguments) const;

 private:
  void NotePress(PressKind kind) const;
};

}  // namespace engine
