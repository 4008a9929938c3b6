#pragma once
// The scene "GamePlay 1": both mode worlds with their ten levels each, the vehicle list, the
// walking driver and the cut-scene driver, the cameras, the parking point, the HUD, the sound
// bank and radio, and the level controller that switches on what the player chose.

#include <optional>
#include <string>

#include "content/data/ContentData.h"
#include "platform/engine/Engine.h"

namespace content {

/// Builds into the engine's scene under construction; an error text refuses the load.
std::optional<std::string> BuildGamePlayScene(engine::Engine& engine, const Content& content);

}  // namespace content
