#include "level/ShareRunButton.h"

#include <array>
#include <string>

#include "platform/core/FieldWriter.h"
#include "platform/core/Operation.h"
#include "state/AudioManagerMM.h"
#include "state/RunShare.h"
#include "state/SceneRefs.h"

namespace game {

void ShareRunButton::Describe(engine::FieldWriter& out) const { out.Field("shareRunTxt", shareRunTxt); }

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

engine::CallResult ShareRunButton::Call(std::string_view operation, const engine::Args& args) {
  using Self = ShareRunButton;
  static const std::array<engine::Operation<Self>, 1> kOperations{{
      {"ShareRun", "", [](Self& self, const engine::Args&) { self.ShareRun(); }},
  }};
  return engine::Dispatch(*this, operation, args, kOperations);
}

}  // namespace game
