#include "desktop/Desktop.h"

namespace desktop {

int Run(const runner::Options& /*options*/) { return runner::kExitNoDisplay; }

}  // namespace desktop
