#include "desktop/UiLayout.h"

#include <algorithm>

namespace desktop {

void UiLayout::SetWindowSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  scale_ = std::min(static_cast<float>(width_) / engine::Widget::kReferenceWidth,
                    static_cast<float>(height_) / engine::Widget::kReferenceHeight);
  origin_ = {(static_cast<float>(width_) - engine::Widget::kReferenceWidth * scale_) * 0.5f,
             (static_cast<float>(height_) - engine::Widget::kReferenceHeight * scale_) * 0.5f};
}

engine::Vec2 UiLayout::ToReference(engine::Vec2 windowPoint) const {
  return {(windowPoint.x - origin_.x) / scale_, (windowPoint.y - origin_.y) / scale_};
}

engine::Vec2 UiLayout::ToWindow(engine::Vec2 referencePoint) const { return origin_ + referencePoint * scale_; }

engine::Button* UiLayout::PressableAt(const engine::Engine& engine, engine::Vec2 referencePoint) {
  engine::Button* topmost = nullptr;
  engine.VisitRunning([&](engine::Object& object) {
    auto* button = object.GetComponent<engine::Button>();
    auto* widget = object.GetComponent<engine::Widget>();
    if (button && widget && button->Pressable() && widget->Contains(referencePoint)) topmost = button;
    return true;
  });
  return topmost;
}

const engine::Widget* UiLayout::FindWidget(const engine::Engine& engine, std::string_view objectName) {
  const engine::Widget* found = nullptr;
  engine.VisitRunning([&](engine::Object& object) {
    if (object.Name() != objectName) return true;
    auto* widget = object.GetComponent<engine::Widget>();
    if (widget && widget->Running()) found = widget;
    return true;
  });
  return found;
}

}  // namespace desktop
