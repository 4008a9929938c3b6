#include "platform/ui/WidgetSearch.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"

namespace engine {

Button* PressableAt(const Engine& engine, Vec2 referencePoint) {
  Button* topmost = nullptr;
  engine.Tree().VisitRunning([&](Object& object) {
    auto* button = object.GetComponent<Button>();
    auto* widget = object.GetComponent<Widget>();
    if (button && widget && button->Pressable() && widget->Contains(referencePoint)) topmost = button;
    return true;
  });
  return topmost;
}

const Widget* FindWidget(const Engine& engine, std::string_view objectName) {
  const Widget* found = nullptr;
  engine.Tree().VisitRunning([&](Object& object) {
    if (object.Name() != objectName) return true;
    auto* widget = object.GetComponent<Widget>();
    if (widget && widget->Running()) found = widget;
    return true;
  });
  return found;
}

}  // namespace engine
