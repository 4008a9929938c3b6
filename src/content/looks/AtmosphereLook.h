#pragma once
// The light and weather a level's data asks for, turned into what the renderer reads.

#include "content/data/ContentData.h"
#include "platform/render/Environment.h"

namespace content {

/// Fills `out` for the level's time of day and weather (and its own sky colours, if any).
void ApplyAtmosphere(const Atmosphere& atmosphere, engine::Environment& out);

}  // namespace content
