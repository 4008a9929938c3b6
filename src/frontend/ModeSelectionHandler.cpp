#include "frontend/ModeSelectionHandler.h"

#include <array>

#include "frontend/MainMenuHandler.h"
#include "platform/core/FieldWriter.h"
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

void ModeSelectionHandler::Describe(engine::FieldWriter& out) const {
  out.Field("playBtn", playBtn);
  out.Field("cityOutline", cityOutline);
  out.Field("offroadOutline", offroadOutline);
}

engine::CallResult ModeSelectionHandler::Call(std::string_view operation, const engine::Args& args) {
  using Self = ModeSelectionHandler;
  static const std::array<engine::Operation<Self>, 2> kOperations{{
      {"SelectedMode", "i", [](Self& s, const engine::Args& a) { s.SelectedMode(a.Int(0)); }},
      {"PlayBtn", "", [](Self& s, const engine::Args&) { s.PlayBtn(); }},
  }};
  return engine::Dispatch(*this, operation, args, kOperations);
}

}  // namespace game
