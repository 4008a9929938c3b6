/*
 * Loads the content and registers a builder for each scene name that reads it. Loading comes
 * first, so a failure returns its error before the engine is touched.
 */
#include "content/assembly/SceneRegistration.h"

#include <memory>

#include "content/assembly/GamePlayScene.h"
#include "content/assembly/MainMenuScene.h"
#include "content/data/ContentLoader.h"
#include "content/looks/SpriteIcons.h"
#include "platform/engine/Engine.h"

namespace content {

std::filesystem::path DefaultDataDir() { return BUS_GAME_DATA_DIR; }

std::optional<std::string> RegisterScenes(engine::Engine& engine, const std::filesystem::path& dataDir) {
  LoadResult loaded = LoadContent(dataDir);
  if (!loaded.content) return loaded.error;
  // Both builders hold a share of this pointer, which keeps the content alive after this function
  // returns; const stops either scene from changing it.
  auto content = std::make_shared<const Content>(std::move(*loaded.content));
  AddIcons(engine.Icons(), content->menu.promotionPictures);
  engine.Tree().Scenes().Register("MainMenu", [content](engine::Engine& e) { return BuildMainMenuScene(e, *content); });
  engine.Tree().Scenes().Register("GamePlay 1",
                                  [content](engine::Engine& e) { return BuildGamePlayScene(e, *content); });
  return std::nullopt;
}

}  // namespace content
