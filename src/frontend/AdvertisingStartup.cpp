#include "frontend/AdvertisingStartup.h"

#include "platform/ads/AdsService.h"
#include "platform/engine/Engine.h"

namespace game {

void AdvertisingStartup::Awake() { GetEngine().Ads().Initialise(); }

}  // namespace game
