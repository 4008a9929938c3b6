#include "level/ShareRunButton.h"

#include <string>

#include "state/AudioManagerMM.h"
#include "state/RunShare.h"
#include "state/SceneRefs.h"

namespace game {

void ShareRunButton::OnEnable() {
  ++asked_;
  SetText(shareRunTxt, "");
}

void ShareRunButton::ShareRun() {
  AudioManagerMM::PlaySound(GetEngine(), &AudioManagerMM::btnClickSound);
  const uint32_t asked = ++asked_;
  SetText(shareRunTxt, std::string(kSharing));
  // The answer may come after the screen, or the whole scene, is gone: it checks both first.
  engine::Handle<ShareRunButton> self = this;
  const bool offered = RunShare::Of(GetEngine()).Share([self, asked](bool, std::string message) {
    ShareRunButton* button = self.Get();
    if (button && button->asked_ == asked) SetText(button->shareRunTxt, message);
  });
  if (!offered) SetText(shareRunTxt, std::string(kNothingToShare));
}

}  // namespace game
