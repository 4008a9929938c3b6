#pragma once
// Moving through a screen's buttons without a pointer: keys, a D-pad or a stick move the focus,
// one control presses the focused button, another goes back. A screen is what the player
// sees: the running, interactable buttons that are drawn and bound to something, less those
// hidden under a panel drawn over them (a dialog over its screen). The focus order is the tree
// order; a new screen's focus starts on the button the content marks `focusFirst` (the way on),
// else on the first. The arrows move to the nearest button in their direction.
//
// Content names the buttons the player reaches without moving the focus by `Button::action`:
// "back" (the screen's back, close, not-now or resume) is pressed by going back; any other
// action ("pause", "horn", "radio", "camera") is pressed by its own control and stays out of
// the focus order, so driving keys never wander round the HUD.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace engine {

class SceneTree;
class Widget;

enum class NavDirection { Up, Down, Left, Right };

namespace ButtonAction {
inline constexpr std::string_view kBack = "back";
inline constexpr std::string_view kPause = "pause";
inline constexpr std::string_view kHorn = "horn";
inline constexpr std::string_view kRadio = "radio";
inline constexpr std::string_view kCamera = "camera";
}  // namespace ButtonAction

class FocusNavigator {
 public:
  explicit FocusNavigator(SceneTree& tree) : tree_(tree) {}

  /// The buttons the player can reach on the running screen, in tree order (valid until the
  /// next call).
  const std::vector<Button*>& Screen();
  /// The buttons of the screen in focus order: those without a control of their own, and back.
  const std::vector<Button*>& FocusOrder();
  /// Tells one screen from another: equal marks, the same buttons on the screen. A press that
  /// began on one screen does nothing on the next.
  uint64_t ScreenMark();
  /// The focused button; when the old one left the screen, the new screen's `focusFirst`
  /// button, else the first of the focus order. A `focusWhenShown` button that came onto the
  /// screen since the last look takes the focus.
  Button* Focused();

  /// Moves the focus to the nearest button in that direction; false when there is none.
  bool Move(NavDirection direction);
  /// Presses the focused button as a tap does (down, up, click); false when none is focused.
  bool Press();
  /// Presses the screen's back button, or where it has none its pause control, so that going
  /// back pauses a level and goes back again resumes it; false when the screen has neither.
  bool Back();
  /// Presses the pause control, or where the screen has none its back button (the resume of the
  /// pause panel): the pause control of a controller opens and closes the pause panel alike.
  bool TogglePause();
  /// Presses or lets go of the screen's button of that action (a held horn); false when none.
  bool PressAction(std::string_view action);
  bool HoldAction(std::string_view action, bool down);
  /// The screen's button of that action ("back", "pause", ...), or nullptr.
  Button* Control(std::string_view action);

  /// Whether the focus should be drawn: after a focus control was used, until a pointer is.
  bool Shown() const { return shown_; }
  void SetShown(bool shown) { shown_ = shown; }

 private:
  Button* ShownSinceLastLook(const std::vector<Button*>& order) const;

  SceneTree& tree_;
  // Kept between calls so that looking at the screen every frame allocates nothing.
  std::vector<const Widget*> panels_;
  std::vector<Button*> screen_;
  std::vector<Button*> order_;
  /// The focus order at the last look, to tell which buttons came since; compared, never used.
  std::vector<const Button*> seen_;
  Handle<Button> focused_;
  Handle<Button> held_;  ///< the button an action holds down (the horn)
  bool shown_ = false;
};

/// Whether `action` keeps a button out of the focus order.
bool HasOwnControl(const Button& button);

}  // namespace engine
