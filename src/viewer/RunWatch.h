#pragma once
// Watching a run in a shell with a screen: the viewer (runner/RunViewer) with its controls on the
// HUD, played by keys, the mouse and fingers the same way on the desktop and in the browser. The
// shell hands in the run's bytes, its keys by the binding table's names ("Space", "Left", "W"),
// its pointers in reference pixels and its frame time, and draws through Draw.
//
// Keys: Space or P play and pause; Left and Right seek 5 s; Up and Down change the speed; C the
// camera; W A S D fly the free camera, Q and E down and up; Escape closes. A drag on the seek
// bar seeks where it is let go; a drag elsewhere turns the free camera, the wheel flies it on.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/GameView.h"
#include "render/PlaybackBar.h"
#include "runner/Options.h"
#include "runner/RunViewer.h"

namespace viewer {

class RunWatch {
 public:
  static constexpr double kSeekStepSeconds = 5;
  /// How far a notch of the wheel flies the free camera, as seconds of a held key.
  static constexpr float kWheelNotchSeconds = 0.15f;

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

  void Key(std::string_view name, bool down);
  void PointerDown(engine::Vec2 reference);
  void PointerMove(engine::Vec2 reference);
  void PointerUp();
  /// The mouse wheel turned by `notches` (away from the watcher positive).
  void Wheel(float notches);
  /// Plays on and flies the free camera by `realSeconds`.
  void Advance(float realSeconds);
  /// Draws the game being watched with the controls over it, the world at `worldPercent`.
  void Draw(render::GameView& view, int width, int height, int worldPercent = 100);
  /// The controls as they stand (for the shell's checks and tests).
  const render::PlaybackState& Controls();

 private:
  enum Held { kForward, kBack, kLeft, kRight, kDown, kUp, kHeldCount };
  enum class Drag { None, Seek, Look };

  void Press(render::PlaybackHit hit);
  void CycleSpeed();
  void Fly(float seconds);

  std::optional<runner::RunViewer> viewer_;
  std::string refusal_;
  std::string title_;
  render::PlaybackState controls_;
  render::EyePose eye_;
  std::array<bool, kHeldCount> held_{};
  Drag drag_ = Drag::None;
  engine::Vec2 lastPointer_;
  bool closed_ = false;
};

}  // namespace viewer
