#pragma once
// Where a frame's drawing goes, pass by pass: the game view says when each pass of the frame has
// been handed to the driver, and a timer (a benchmark's) may finish the driver's work there and
// read the clock. A software renderer fills pixels on its own threads while the next pass is
// queued, so only a timer that finishes each pass in turn can tell the passes apart; the frame it
// times is then slower than a frame in play, which no timer watches.

#include <array>
#include <string_view>

namespace render {

/// The passes of a frame, in the order they end.
enum class DrawPass {
  Collect,   ///< what the world draws gathered from the scene
  Mirrors,   ///< the mirrors' pictures due this frame
  Clear,     ///< the main view cleared
  World,     ///< the world's meshes
  Shadows,   ///< the sun's shadows on the ground
  Sky,       ///< the glass, the sky and the ghosts
  HudQueue,  ///< the HUD's shapes gathered (on this thread, while the world is filled in)
  Stretch,   ///< the smaller world's picture laid over the window
  Map,       ///< the minimap, and its next picture when due
  Hud,       ///< the HUD drawn
};
inline constexpr std::array<std::string_view, 10> kDrawPassNames = {
    "collect", "mirrors", "clear", "world", "shadows", "sky", "hud_queue", "stretch", "map", "hud"};

class PassTimer {
 public:
  virtual ~PassTimer() = default;
  /// The frame's drawing begins.
  virtual void Begin() = 0;
  /// `pass` has been handed to the driver.
  virtual void Passed(DrawPass pass) = 0;
};

}  // namespace render
