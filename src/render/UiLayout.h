#pragma once
// Where the 1280x720 reference layout sits in the window: scaled uniformly and centred, with
// bars on the longer side, and which button a point on the screen presses.

#include "platform/core/MathTypes.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"

namespace render {

class UiLayout {
 public:
  void SetWindowSize(int width, int height);
  int WindowWidth() const { return width_; }
  int WindowHeight() const { return height_; }
  float Scale() const { return scale_; }
  engine::Vec2 Origin() const { return origin_; }

  engine::Vec2 ToReference(engine::Vec2 windowPoint) const;
  engine::Vec2 ToWindow(engine::Vec2 referencePoint) const;

  /// The topmost running, interactable button whose widget holds the point (reference pixels);
  /// later in the tree draws on top. nullptr when none.
  static engine::Button* PressableAt(const engine::Engine& engine, engine::Vec2 referencePoint);
  /// The topmost running widget on an object of this name (pedals, the joystick), or nullptr.
  static const engine::Widget* FindWidget(const engine::Engine& engine, std::string_view objectName);

 private:
  int width_ = 1280, height_ = 720;
  float scale_ = 1;
  engine::Vec2 origin_;
};

}  // namespace render
