#pragma once
// A listener on what reaches the engine from outside between frames: the frame's real
// duration, button presses and the end of a rewarded video. A recorded run is made from
// these, and a replay feeds them back in the same order.

#include <cstdint>
#include <string_view>

namespace engine {

class Component;

enum class PressKind : uint8_t { Click, Down, Up };

class FrameTap {
 public:
  virtual ~FrameTap() = default;
  /// At the very start of a frame, before anything of it runs.
  virtual void BeforeFrame(float /*realSeconds*/) {}
  /// After the frame's end (destroys and scene loads done).
  virtual void AfterFrame() {}
  /// A scene replaces the old one: the old one is gone, no hook of the new one has run yet.
  virtual void OnSceneActivating(std::string_view /*name*/) {}
  /// A button was pressed (before its bindings run).
  virtual void OnPress(const Component& /*button*/, PressKind) {}
};

}  // namespace engine
