/*
 * Converts between window pixels and the fixed reference layout, and forwards widget searches to
 * the engine. SetWindowSize sets the scale and origin that both conversions use.
 */
#include "render/UiLayout.h"

#include <algorithm>

#include "platform/ui/WidgetSearch.h"

namespace render {

void UiLayout::SetWindowSize(int width, int height) {
  // At least 1, so the scale stays above 0 and ToReference can divide by it.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  // The tighter side decides: 1600x720 gives min(1.25, 1) = 1 and an origin of (160, 0).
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
  return engine::PressableAt(engine, referencePoint);
}

const engine::Widget* UiLayout::FindWidget(const engine::Engine& engine, std::string_view objectName) {
  return engine::FindWidget(engine, objectName);
}

}  // namespace render
