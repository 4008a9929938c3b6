#include "frontend/ModeSelectionHandler.h"

#include "frontend/MainMenuHandler.h"
#include "state/AudioManagerMM.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneRefs.h"

namespace game {

// Any mode number is stored as given; only 0 and 1 move the outlines and click.
void ModeSelectionHandler::SelectedMode(int modeNo) {
  Prefs(*this).SetSelectedMode(modeNo);
  SetActive(playBtn, true);
  if (modeNo != 0 && modeNo != 1) return;
  SetImageObjectActive(cityOutline, modeNo == 0);
  SetImageObjectActive(offroadOutline, modeNo == 1);
  AudioManagerMM::PlaySound(GetEngine(), &AudioManagerMM::btnClickSound);
}

void ModeSelectionHandler::PlayBtn() {
  MainMenuHandler* menu = MainMenuHandler::instance(GetEngine()).Get();
  if (!menu) return;
  SetActive(menu->levelSelectionPanel, true);
  SetActive(menu->modeSelectionPanel, false);
}

}  // namespace game
