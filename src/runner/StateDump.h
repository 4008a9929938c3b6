#pragma once

#include "platform/engine/Engine.h"
#include "runner/TraceWriter.h"

namespace runner {

/// The fields of a `state` event: scene, time scale, volume, every stored value, and the
/// declared fields of each running game component by class name (a list where there are several).
Json DumpState(engine::Engine& engine);

}  // namespace runner
