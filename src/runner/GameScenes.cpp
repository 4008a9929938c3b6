#include "runner/GameScenes.h"

#if __has_include("content/assembly/SceneRegistration.h")
#include "content/assembly/SceneRegistration.h"
#define BUS_GAME_HAS_SCENES 1
#endif

namespace runner {

std::optional<std::string> RegisterGameScenes(engine::Engine& engine, const std::filesystem::path& dataDir) {
#ifdef BUS_GAME_HAS_SCENES
  return content::RegisterScenes(engine, dataDir);
#else
  (void)engine;
  (void)dataDir;
  return std::nullopt;
#endif
}

}  // namespace runner
