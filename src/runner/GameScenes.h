#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"

namespace runner {

/// Registers "MainMenu" and "GamePlay 1" built from the data directory; an error text when the
/// content cannot be read.
std::optional<std::string> RegisterGameScenes(engine::Engine& engine, const std::filesystem::path& dataDir);

}  // namespace runner
