#include "runner/DirectHands.h"

namespace runner {

void DirectHands::Release() {
  engine::Input& input = engine_.GetInput();
  input.SetJoystick({});
  input.SetAxes(0, 0);
  input.SetDriving({});
}

}  // namespace runner
