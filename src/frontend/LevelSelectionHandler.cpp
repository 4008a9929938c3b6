#include "frontend/LevelSelectionHandler.h"

#include <string>

#include "frontend/SceneLoader.h"
#include "platform/ads/AdsService.h"
#include "platform/core/FieldWriter.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "state/AudioManagerMM.h"
#include "state/NumberText.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneRefs.h"

namespace game {

engine::Handle<LevelSelectionHandler>& LevelSelectionHandler::instance(engine::Engine& engine) {
  return engine.Instances().Of<LevelSelectionHandler>();
}

namespace {

void Click(engine::Engine& engine) { AudioManagerMM::PlaySound(engine, &AudioManagerMM::btnClickSound); }

// The grid's lists may be shorter than the ten levels; what exists is used.
template <class T>
T* Entry(const std::vector<engine::Handle<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].Get();
}

}  // namespace

void LevelSelectionHandler::OnEnable() {
  LogSelection();
  instance(GetEngine()) = this;
  NumberText text;
  SetText(coinsTxt, text.Int(Prefs(*this).CoinsEarned()));
  OpenUnlockedLevels();
}

void LevelSelectionHandler::LogSelection() {
  const PlayerPrefsHandler prefs = Prefs(*this);
  GetEngine().Log("Mode NO:" + std::to_string(prefs.SelectedMode()));
  GetEngine().Log("LevelNO NO:" + std::to_string(prefs.SelectedLevel()));
  GetEngine().Log("Unlocked Level:" + std::to_string(prefs.UnlockedLevel()));
}

// Levels at or above the unlocked count keep the locked look of the scene or of the way back.
void LevelSelectionHandler::OpenUnlockedLevels() {
  const int unlocked = Prefs(*this).UnlockedLevel();
  for (int i = 0; i < unlocked && i < static_cast<int>(levelsArrayBtn.size()); ++i) SetLevelOpen(i, true);
  for (size_t i = 0; i < completedMarks.size(); ++i)
    if (engine::Image* mark = completedMarks[i].Get()) mark->SetEnabled(static_cast<int>(i) + 1 < unlocked);
}

void LevelSelectionHandler::SetLevelOpen(int level, bool open) {
  if (engine::Object* button = Entry(levelsArrayBtn, level)) {
    if (engine::Button* control = button->GetComponent<engine::Button>()) control->interactable = open;
  }
  if (engine::Object* lock = Entry(levelsLockImages, level)) lock->SetActive(!open);
}

void LevelSelectionHandler::SetLevelMarked(int level, bool marked) {
  if (engine::Object* outline = Entry(outlineImages, level)) outline->SetActive(marked);
  if (engine::ShineEffect* shine = Entry(selectedLevelShiny, level)) shine->SetEnabled(marked);
}

// Only a level of the grid is ever stored: the gameplay scene indexes its levels with it.
void LevelSelectionHandler::SelectLevel(int levelNo) {
  Click(GetEngine());
  if (levelNo < 0 || levelNo >= kLevelsPerMode) {
    GetEngine().ReportError("LevelSelectionHandler: no level " + std::to_string(levelNo));
    return;
  }
  Prefs(*this).SetSelectedLevel(levelNo);
  for (int i = 0; i < kLevelsPerMode; ++i) SetLevelMarked(i, false);
  SetLevelMarked(levelNo, true);
  SetActive(playBtn, true);
}

void LevelSelectionHandler::PlayBtnCLick() {
  Click(GetEngine());
  SetActive(loadingScreen, true);
  GetEngine().Ads().ShowInterstitial(engine::AdNetwork::kAdMob);
  if (SceneLoader* loader = loadingScene.Get()) {
    loader->LoadScene(std::string(kGameplayScene));
  } else {
    GetEngine().ReportError("LevelSelectionHandler: loadingScene is not set");
  }
}

// The address comes from the scene's own data and goes to the platform's opener, never a shell.
void LevelSelectionHandler::AdCardLink(std::string link) {
  Click(GetEngine());
  GetEngine().OpenUrl(link);
}

void LevelSelectionHandler::BackBtnClick() {
  for (int i = 0; i < kLevelsPerMode; ++i) {
    SetLevelOpen(i, false);
    SetLevelMarked(i, false);
  }
}

void LevelSelectionHandler::WriteShine(engine::FieldWriter& out, std::string_view name) const {
  out.BeginList(name);
  for (const auto& shine : selectedLevelShiny) out.Flag({}, shine && shine->Enabled());
  out.EndList();
}

}  // namespace game
