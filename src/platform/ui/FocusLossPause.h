#pragma once
// A player who leaves the window or the browser tab mid-drive has only stepped away: the game
// pauses as a phone does, and no advert comes up over that pause until it is gone. Shared by
// every front end, so the desktop's focus loss and the browser's hidden tab behave alike.

namespace engine {

class Engine;

class FocusLossPause {
 public:
  /// The window or tab lost focus: presses the screen's pause control where it has one, holds
  /// adverts while that pause panel is up, and puts what was won on the disk now, since the
  /// player may not come back. True when it paused a level.
  bool Lost(Engine& engine);
  /// Once a frame: the hold lasts until the pause control can be pressed again (resumed) or no
  /// back control is left (the level was left).
  void Follow(Engine& engine);

 private:
  bool paused_ = false;
};

}  // namespace engine
