#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SceneTree.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace engine {

namespace {

bool Drawn(const Object& object, const Widget& widget) {
  const auto* image = object.GetComponent<Image>();
  return widget.Running() && widget.color.a > 0 && (!image || image->Shown());
}

/// A backdrop or a card: drawn, and neither a label nor a button.
bool IsPanel(const Object& object, const Widget& widget) {
  return Drawn(object, widget) && !object.GetComponent<Text>() && !object.GetComponent<Button>();
}

bool Bound(const Button& button) {
  return !button.onClick.empty() || !button.onPointerDown.empty() || !button.onPointerUp.empty();
}

bool Holds(const Widget& outer, const Widget& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

bool IsAncestor(const Object& ancestor, const Object& object) {
  for (const Object* at = object.Parent(); at; at = at->Parent())
    if (at == &ancestor) return true;
  return false;
}

Vec2 Centre(const Button& button) {
  const auto* widget = button.GetObject().GetComponent<Widget>();
  return {widget->x + widget->width / 2, widget->y + widget->height / 2};
}

Vec2 Unit(NavDirection direction) {
  switch (direction) {
    case NavDirection::Up:
      return {0, -1};
    case NavDirection::Down:
      return {0, 1};
    case NavDirection::Left:
      return {-1, 0};
    case NavDirection::Right:
      break;
  }
  return {1, 0};
}

void Tap(Button& button) {
  button.PointerDown();
  button.PointerUp();
  button.Click();
}

}  // namespace

bool HasOwnControl(const Button& button) { return !button.action.empty() && button.action != ButtonAction::kBack; }

const std::vector<Button*>& FocusNavigator::Screen() {
  // A button is hidden by a panel drawn after it (later in the tree) that covers it whole and
  // is not one of its own parents: the dialog over the screen it was opened from.
  panels_.clear();
  screen_.clear();
  tree_.VisitRunning([&](Object& object) {
    const auto* widget = object.GetComponent<Widget>();
    if (!widget) return true;
    if (IsPanel(object, *widget)) {
      for (Button*& button : screen_)
        if (button && Holds(*widget, *button->GetObject().GetComponent<Widget>()) &&
            !IsAncestor(object, button->GetObject()))
          button = nullptr;
    }
    auto* button = object.GetComponent<Button>();
    if (button && button->Pressable() && Bound(*button) && Drawn(object, *widget)) screen_.push_back(button);
    return true;
  });
  std::erase(screen_, nullptr);
  return screen_;
}

uint64_t FocusNavigator::ScreenMark() {
  // FNV-1a over the buttons' addresses, in order. An address used again by a new button comes
  // with a scene load, which ends every press anyway: the pressed button's handle is empty.
  uint64_t mark = 14695981039346656037ull;
  for (const Button* button : Screen()) {
    mark ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(button));
    mark *= 1099511628211ull;
  }
  return mark;
}

const std::vector<Button*>& FocusNavigator::FocusOrder() {
  order_.clear();
  for (Button* button : Screen())
    if (!HasOwnControl(*button)) order_.push_back(button);
  return order_;
}

Button* FocusNavigator::Focused() {
  const std::vector<Button*>& order = FocusOrder();
  Button* arrived = ShownSinceLastLook(order);
  seen_.assign(order.begin(), order.end());
  if (arrived) {
    focused_ = arrived;
    return arrived;
  }
  Button* focused = focused_.Get();
  if (focused && std::find(order.begin(), order.end(), focused) != order.end()) return focused;
  auto first = std::find_if(order.begin(), order.end(), [](const Button* button) { return button->focusFirst; });
  focused_ = first != order.end() ? *first : order.empty() ? nullptr : order.front();
  return focused_.Get();
}

Button* FocusNavigator::ShownSinceLastLook(const std::vector<Button*>& order) const {
  for (Button* button : order)
    if (button->focusWhenShown && std::find(seen_.begin(), seen_.end(), button) == seen_.end()) return button;
  return nullptr;
}

bool FocusNavigator::Move(NavDirection direction) {
  shown_ = true;
  Button* from = Focused();
  if (!from) return false;
  const Vec2 origin = Centre(*from), unit = Unit(direction);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* button : order_) {
    Vec2 offset = Centre(*button) - origin;
    float along = offset.x * unit.x + offset.y * unit.y;
    if (along <= 0.5f) continue;
    // Straight ahead wins over a nearer button off to the side.
    float across = std::fabs(offset.x * unit.y - offset.y * unit.x);
    float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = button;
    }
  }
  if (!best) return false;
  focused_ = best;
  return true;
}

bool FocusNavigator::Press() {
  shown_ = true;
  Button* focused = Focused();
  if (!focused) return false;
  Tap(*focused);
  return true;
}

bool FocusNavigator::Back() { return PressAction(ButtonAction::kBack) || PressAction(ButtonAction::kPause); }

bool FocusNavigator::TogglePause() { return PressAction(ButtonAction::kPause) || PressAction(ButtonAction::kBack); }

bool FocusNavigator::PressAction(std::string_view action) {
  Button* button = Control(action);
  if (button) Tap(*button);
  return button != nullptr;
}

bool FocusNavigator::HoldAction(std::string_view action, bool down) {
  if (!down) {
    Button* held = held_.Get();
    held_.Reset();
    if (held) held->PointerUp();
    return held != nullptr;
  }
  Button* button = Control(action);
  if (!button) return false;
  held_ = button;
  button->PointerDown();
  return true;
}

Button* FocusNavigator::Control(std::string_view action) {
  for (Button* button : Screen())
    if (button->action == action) return button;
  return nullptr;
}

}  // namespace engine
