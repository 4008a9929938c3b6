#include "runner/GameScenes.h"

namespace runner {

std::optional<std::string> RegisterGameScenes(engine::Engine&, const std::filesystem::path&) {
  // The scenes are assembled by the content layer; until it registers them, nothing is known.
  return std::nullopt;
}

}  // namespace runner
