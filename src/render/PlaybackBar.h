#pragma once
// The controls of a run being watched, drawn over the game's HUD along the bottom of the screen
// in every shell: close, play or pause, the speed, the seek bar with the run's level over it and
// the clock, the camera. Big enough for a finger on a phone (88 reference pixels, about 48 CSS
// pixels at 844x390), and nothing of it above kTop, so the HUD's read-outs over the bottom row
// (the parking gauge at a stop) stay in sight. A run that cannot be watched shows only its reason
// and the close button.

#include <string_view>

#include "platform/core/MathTypes.h"
#include "render/UiRenderer.h"

namespace render {

/// What the bar shows.
struct PlaybackState {
  bool paused = true;
  float speed = 1;
  double seconds = 0;                     ///< into the run, at the frame shown
  double totalSeconds = 0;                ///< the whole run
  float share = 0;                        ///< where the seek bar's knob stands, 0..1 (a drag's target while dragging)
  std::string_view camera;                ///< the camera's name
  std::string_view title;                 ///< the run's level
  std::string_view refusal;               ///< why the run cannot be watched; not empty: only this is shown
  std::string_view closeLabel = "Close";  ///< where the close button goes (the browser: "Menu")
};

enum class PlaybackControl { None, Close, PlayPause, Speed, Seek, Camera };

struct PlaybackHit {
  PlaybackControl control = PlaybackControl::None;
  float share = 0;  ///< on the seek bar: where along it, 0..1
};

class PlaybackBar {
 public:
  /// The bar's top edge (reference pixels): it covers the screen's width from here down.
  static constexpr float kTop = 612;

  /// The control under a point (reference pixels) of a bar showing `state`.
  static PlaybackHit At(engine::Vec2 point, const PlaybackState& state);
  /// Where a drag that began on the seek bar stands at `x` (reference pixels), 0..1.
  static float SeekShare(float x);
  static void Add(UiRenderer& ui, const PlaybackState& state);
};

}  // namespace render
