#pragma once
// What the game relies on in a level: list lengths that match the stop plan, references that
// point at something, and a route the bus can drive without meeting water, a hazard or a wall.

#include <filesystem>
#include <string>
#include <vector>

#include "content/data/ContentData.h"

namespace content {

/// The problems of one level, each naming its file and entry; empty when it is fine.
std::vector<std::string> CheckLevel(const LevelData& level, const WorldData& world);

/// Loads every data file and level and checks them all; empty means the content is fine.
std::vector<std::string> CheckContent(const std::filesystem::path& dataDir);

}  // namespace content
