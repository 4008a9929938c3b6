#pragma once
// The level screen: ten level buttons for the stored mode, open below the mode's unlocked
// count; a pick is stored and marked, play opens the loading screen.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/SceneLoader.h"
#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/ShineEffect.h"
#include "platform/ui/Text.h"

namespace game {

class LevelSelectionHandler : public engine::Declared<LevelSelectionHandler> {
 public:
  /// The level screen last opened; used by the main menu's way back.
  static engine::Handle<LevelSelectionHandler>& instance(engine::Engine& engine);

  std::vector<engine::Handle<engine::Object>> levelsArrayBtn;
  std::vector<engine::Handle<engine::Object>> levelsLockImages;
  /// The star of each level known to be completed: every level below the highest unlocked one
  /// (a level opens only when the one before it is completed). Shown by enabling the image.
  std::vector<engine::Handle<engine::Image>> completedMarks;
  std::vector<engine::Handle<engine::Object>> outlineImages;
  std::vector<engine::Handle<engine::ShineEffect>> selectedLevelShiny;
  engine::Handle<engine::Object> loadingScreen;
  engine::Handle<engine::Object> playBtn;
  engine::Handle<engine::Text> coinsTxt;
  engine::Handle<SceneLoader> loadingScene;

  static constexpr int kLevelsPerMode = 10;
  static constexpr std::string_view kGameplayScene = "GamePlay 1";

  void SelectLevel(int levelNo);
  void PlayBtnCLick();
  void AdCardLink(std::string link);
  void BackBtnClick();

  std::string_view ClassName() const override { return "LevelSelectionHandler"; }
  bool IsGameComponent() const override { return true; }

  void OnEnable() override;

 private:
  void LogSelection();
  void OpenUnlockedLevels();
  void SetLevelOpen(int level, bool open);
  void SetLevelMarked(int level, bool marked);
  /// Whether each level's shine runs, one flag a level.
  void WriteShine(engine::FieldWriter& out, std::string_view name) const;

 public:
  static constexpr engine::Operation<LevelSelectionHandler> kOperations[] = {
      engine::Bind<&LevelSelectionHandler::SelectLevel>("SelectLevel"),
      engine::Bind<&LevelSelectionHandler::PlayBtnCLick>("PlayBtnCLick"),
      engine::Bind<&LevelSelectionHandler::AdCardLink>("AdCardLink"),
      engine::Bind<&LevelSelectionHandler::BackBtnClick>("BackBtnClick"),
  };
  static constexpr engine::DumpField<LevelSelectionHandler> kFields[] = {
      engine::ButtonField<&LevelSelectionHandler::levelsArrayBtn>("levelsArrayBtn"),
      engine::Field<&LevelSelectionHandler::levelsLockImages>("levelsLockImages"),
      engine::Field<&LevelSelectionHandler::outlineImages>("outlineImages"),
      engine::Field<&LevelSelectionHandler::WriteShine>("selectedLevelShiny"),
      engine::Field<&LevelSelectionHandler::loadingScreen>("loadingScreen"),
      engine::Field<&LevelSelectionHandler::playBtn>("playBtn"),
      engine::Field<&LevelSelectionHandler::coinsTxt>("coinsTxt"),
      engine::Field<&LevelSelectionHandler::loadingScene>("loadingScene"),
  };
};

}  // namespace game
