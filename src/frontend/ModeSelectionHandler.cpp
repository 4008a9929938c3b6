#include "frontend/ModeSelectionHandler.h"

#include <array>

#include "frontend/MainMenuHandler.h"
#include "platform/core/FieldTable.h"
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
  using Self = ModeSelectionHandler;
  static constexpr engine::DumpField<Self> kFields[] = {
      {"playBtn", engine::Member<&Self::playBtn>},
      {"cityOutline", engine::Member<&Self::cityOutline>},
      {"offroadOutline", engine::Member<&Self::offroadOutline>},
  };
  engine::WriteFields(out, *this, kFields);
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
