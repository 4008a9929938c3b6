#pragma once
// Reads the authored files under data/. Every failure names the file and the entry and
// stops the load; no input, however broken, brings the program down.

#include <filesystem>
#include <optional>
#include <string>

#include "content/data/ContentData.h"

namespace content {

/// "data/levels/city-3.json" style name of a level file, relative to the data directory's parent.
std::string LevelFileLabel(const std::filesystem::path& dataDir, Mode mode, int index);

/// Each returns an error text, or nothing when `out` was filled.
std::optional<std::string> ReadLevel(const std::filesystem::path& dataDir, Mode mode, int index, LevelData& out);
std::optional<std::string> ReadVehicles(const std::filesystem::path& dataDir, std::vector<VehicleData>& out);
std::optional<std::string> ReadTexts(const std::filesystem::path& dataDir, Texts& out);
std::optional<std::string> ReadMenu(const std::filesystem::path& dataDir, MenuData& out);
std::optional<std::string> ReadWorld(const std::filesystem::path& dataDir, WorldData& out);

struct LoadResult {
  std::optional<Content> content;
  std::string error;  ///< the first problem met, when content is empty
};

/// Reads every file and checks what the game relies on; stops at the first problem.
LoadResult LoadContent(const std::filesystem::path& dataDir);

}  // namespace content
