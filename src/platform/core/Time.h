#pragma once

#include <cmath>

namespace engine {

/// A front end's measured frame durations come in steps of 1/kFrameSecondsSteps s (15 us):
/// far below what a frame's timing can tell, and a recorded run keeps each in a byte or two.
inline constexpr float kFrameSecondsSteps = 65536;

/// `seconds` on those steps.
inline float OnFrameSecondsSteps(double seconds) {
  return static_cast<float>(std::round(seconds * kFrameSecondsSteps) / kFrameSecondsSteps);
}

/// The game clock. Game time is real time times the global time scale.
struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;  ///< seconds of game time per physics step
  static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

  float timeScale = 1;
  float deltaTime = 0;          ///< game seconds of this frame (0.02 inside a physics step)
  float unscaledDeltaTime = 0;  ///< real seconds of this frame, capped
  double time = 0;              ///< game seconds since start
  double realTime = 0;          ///< real seconds since start
  long frameCount = 0;
  double physicsBacklog = 0;  ///< game seconds not yet stepped by physics
  bool inPhysicsStep = false;
};

}  // namespace engine
