#pragma once
// Which widget a point on the screen lands on, in the 1280x720 reference layout.

#include <string_view>

#include "platform/core/MathTypes.h"

namespace engine {

class Engine;
class Button;
class Widget;

/// The topmost running, interactable button whose widget holds the point (reference pixels);
/// later in the tree draws on top. nullptr when none.
Button* PressableAt(const Engine& engine, Vec2 referencePoint);
/// The topmost running widget on an object of this name (pedals, the joysticks), or nullptr.
const Widget* FindWidget(const Engine& engine, std::string_view objectName);

}  // namespace engine
