#include "runner/Autopilot.h"

namespace runner {

Autopilot::Autopilot(engine::Engine& engine, AutopilotGoal goal) : engine_(engine), goal_(goal) {}

Autopilot::~Autopilot() = default;

void Autopilot::Tick() {}

void Autopilot::Release() {
  engine::Input& input = engine_.GetInput();
  input.SetJoystick({});
  input.SetAxes(0, 0);
  input.SetDriving({});
}

}  // namespace runner
