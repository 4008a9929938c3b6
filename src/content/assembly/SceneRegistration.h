#pragma once
// Registers the two scenes, "MainMenu" and "GamePlay 1", built from the data directory.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace content {

/// The data directory of this build (the source tree's data/).
std::filesystem::path DefaultDataDir();

/// Loads the data once and registers both scene builders; an error text (naming the file and
/// the entry) when the data does not load, and then nothing is registered.
std::optional<std::string> RegisterScenes(engine::Engine& engine, const std::filesystem::path& dataDir);

}  // namespace content
