#include "platform/ui/FocusLossPause.h"

#include "platform/ads/AdsService.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/FocusNavigator.h"

namespace engine {

bool FocusLossPause::Lost(Engine& engine) {
  engine.Ads().SetHeldByFocusLoss(true);
  paused_ = engine.Focus().PressAction(ButtonAction::kPause);
  if (!paused_) engine.Ads().SetHeldByFocusLoss(false);
  engine.Prefs().Sync();
  return paused_;
}

void FocusLossPause::Follow(Engine& engine) {
  if (!paused_) return;
  if (engine.Focus().Control(ButtonAction::kPause) || !engine.Focus().Control(ButtonAction::kBack)) {
    paused_ = false;
    engine.Ads().SetHeldByFocusLoss(false);
  }
}

}  // namespace engine
