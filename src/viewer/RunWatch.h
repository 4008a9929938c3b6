#pragma once
// Watching a run in a shell with a screen: the viewer (runner/RunViewer) with its controls on the
// HUD, played by keys, the mouse and fingers the same way on the desktop and in the browser. The
// shell hands in the run's bytes, its keys by the binding table's names ("Space", "Left", "W"),
// its pointers in reference pixels and its frame time, draws through Draw and sounds through Hear.
//
// Keys: Space or P play and pause; Left and Right seek 5 s; Up and Down change the speed; C the
// camera; W A S D move the free camera, Q and E down and up; Escape closes. A controller's
// buttons by the roles the game gives them (A or Start, the D-pad, the camera button, B), its left
// stick and triggers moving the free camera and its right stick turning it. A drag on the seek
// bar seeks where it is let go; a drag elsewhere turns the free camera round what it looks at,
// two fingers move it across the level and pinch it nearer, the wheel brings it nearer.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/DeviceInput.h"
#include "platform/input/InputBindings.h"
#include "render/AudioOutput.h"
#include "render/GameView.h"
#include "render/PlaybackBar.h"
#include "runner/Options.h"
#include "runner/RunViewer.h"

namespace viewer {

/// What a key or a controller's button does to the run watched.
enum class WatchAction { None, PlayPause, Back, Ahead, Faster, Slower, Camera, Close, Fly };

class RunWatch {
 public:
  static constexpr double kSeekStepSeconds = 5;
  /// How fast the right stick at full tilt turns the free camera round what it looks at.
  static constexpr float kStickOrbitDegreesPerSecond = 120;
  /// Fingers followed at once: one works the bar or turns the camera, two move it.
  static constexpr int kFingers = 2;
  /// Two fingers closer than this (reference pixels) do not pinch: their span is all noise.
  static constexpr float kLeastPinchSpan = 24;

  /// The run in `bytes`; a broken run or one of another version is refused with its reason.
  RunWatch(const std::vector<uint8_t>& bytes, const runner::Options& options);
  /// A run read already (a file's), or the reason it could not be.
  RunWatch(const runner::DecodedRun& decoded, const runner::Options& options);
  /// Nothing to watch: only `refusal` is shown (a file that cannot be read, a broken link).
  RunWatch(std::string refusal, const runner::Options& options);

  /// Why the run cannot be watched; empty while it can.
  std::string_view Refusal() const;
  /// The watcher asked to leave (Escape, the close button).
  bool Closed() const { return closed_; }
  /// What a program watching the run exits with: 1 when it was refused, else 0.
  int ExitCode() const { return Refusal().empty() ? 0 : 1; }
  runner::RunViewer* Viewer() { return viewer_ ? &*viewer_ : nullptr; }

  /// The close button's word, for where it goes: "Close" (the default), "Menu".
  void SetCloseLabel(std::string_view label) { controls_.closeLabel = label; }

  /// The player's own controller buttons (the controls file); the game's defaults until then.
  void SetBindings(const engine::InputBindings& bindings) { bindings_ = bindings; }

  void Key(std::string_view name, bool down);
  /// A controller button by the binding table's names ("a", "dpleft", "rightshoulder").
  void Button(std::string_view name, bool down);
  /// The controllers' sticks and triggers this frame (read in Advance).
  void Sticks(const engine::DeviceFrame& pad);
  /// A pointer in reference pixels: the mouse, or finger 0 or 1 of a touch screen.
  void PointerDown(engine::Vec2 reference, int finger = 0);
  void PointerMove(engine::Vec2 reference, int finger = 0);
  void PointerUp(int finger = 0);
  /// The mouse wheel turned by `notches` (away from the watcher positive).
  void Wheel(float notches);
  /// Plays on and flies the free camera by `realSeconds`.
  void Advance(float realSeconds);
  /// The game's sounds, as the player heard them, while the run plays at its own speed or slower;
  /// paused, fast, dragging the seek bar or refused it is silent. After a seek the sounds playing
  /// there are taken up where they stand.
  void Hear(render::AudioOutput& audio, float realSeconds);
  /// Whether the run is heard now (see Hear).
  bool Audible() const;
  /// Draws the game being watched with the controls over it, the world at `worldPercent`.
  void Draw(render::GameView& view, int width, int height, int worldPercent = 100);
  /// The controls as they stand (for the shell's checks and tests).
  const render::PlaybackState& Controls();

 private:
  enum Held { kForward, kBack, kLeft, kRight, kDown, kUp, kHeldCount };
  enum class Drag { None, Seek, Orbit, Move };

  void Do(WatchAction action);
  void Press(render::PlaybackHit hit);
  /// Finger `finger` moved from `before`, the other finger down: pans by their middle, pinches by
  /// their span.
  void MoveByTwoFingers(engine::Vec2 before, int finger);
  void CycleSpeed();
  void Fly(float seconds);

  std::optional<runner::RunViewer> viewer_;
  std::string refusal_;
  std::string title_;
  render::PlaybackState controls_;
  render::EyePose eye_;
  std::array<bool, kHeldCount> held_{};
  Drag drag_ = Drag::None;
  std::array<std::optional<engine::Vec2>, kFingers> fingers_;  ///< where each pointer down stands
  engine::InputBindings bindings_;
  engine::DeviceFrame pad_;
  bool closed_ = false;
  /// Where the run stood when last heard (none while silent): a jump from there is a seek.
  struct Heard {
    int restarts;
    uint32_t frame;
  };
  std::optional<Heard> heard_;
};

}  // namespace viewer
