#include "frontend/SceneLoader.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "state/AudioManagerMM.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneRefs.h"

namespace game {

// The other mode's background is never switched off here: both start hidden.
void SceneLoader::OnEnable() {
  switch (Prefs(*this).SelectedMode()) {
    case 0:
      ShowModeBackground(cityBG, cityTapPos);
      break;
    case 1:
      ShowModeBackground(offroadBG, offroadTapPos);
      break;
    default:
      break;
  }
}

void SceneLoader::ShowModeBackground(engine::Handle<engine::Image> background,
                                     engine::Handle<engine::Transform> tapPos) {
  SetImageObjectActive(background, true);
  engine::Object* button = tapToContinueBtn.Get();
  engine::Transform* position = tapPos.Get();
  if (button && position) button->GetTransform().SetPosition(position->Position());
}

void SceneLoader::LoadScene(std::string name) {
  sceneName = std::move(name);
  if (!Running()) {
    GetEngine().ReportError("SceneLoader: the loading screen is not running, cannot load " + sceneName);
    return;
  }
  StartSequence(LoadSequence());
}

// The bar adds the progress to what it shows each frame rather than showing it, so it is full
// within a few frames; the image keeps the fill within 0..1. A load the engine refused (an
// unknown scene) ends the sequence instead of waiting for a progress that never comes.
engine::Task SceneLoader::LoadSequence() {
  co_await engine::WaitSeconds{kWaitBeforeLoadSeconds};
  asyncOperation = GetEngine().Tree().LoadSceneAsync(sceneName);
  asyncOperation->SetAllowSceneActivation(false);
  while (!asyncOperation->IsDone()) {
    if (asyncOperation->Failed()) co_return;
    const float progress = asyncOperation->Progress();
    if (engine::Image* bar = fillImageBar.Get()) bar->SetFillAmount(bar->FillAmount() + progress);
    if (progress >= kReadyProgress) {
      SetFill(fillImageBar, 1);
      SetActive(tapToContinueBtn, true);
    }
    co_await engine::WaitFrame{};
  }
}

void SceneLoader::TabToContinue() {
  AudioManagerMM::PlaySound(GetEngine(), &AudioManagerMM::btnClickSound);
  if (asyncOperation) asyncOperation->SetAllowSceneActivation(true);
}

double SceneLoader::LoadProgress() const {
  return asyncOperation ? static_cast<double>(asyncOperation->Progress()) : -1.0;
}

}  // namespace game
