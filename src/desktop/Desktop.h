#pragma once
// The desktop game: a window, the renderer, the HUD, the mixer and the devices around the same
// engine and scenes that the headless runner drives.

#include "runner/Options.h"

namespace desktop {

/// Runs the game in a window until the player quits. Returns runner::kExitNoDisplay when there is
/// no display (the caller then plays the headless demo), otherwise the process exit code.
int Run(const runner::Options& options);

}  // namespace desktop
