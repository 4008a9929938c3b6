#include "frontend/RandomAdsManaging.h"

#include <array>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

namespace game {

namespace {
constexpr int kPromotedGames = 4;
}

void RandomAdsManaging::Start() {
  Invoke([this] { ChangingImage(); }, kFirstChangeSeconds, kChangeEverySeconds);
}

// With no pictures there is nothing to cycle; the link keeps its last game.
void RandomAdsManaging::ChangingImage() {
  if (promImages.empty()) return;
  const int a = GetEngine().GetRandom().Range(0, static_cast<int>(promImages.size()));
  if (engine::Object* button = randomImage.Get()) {
    if (engine::Image* image = button->GetComponent<engine::Image>())
      image->SetSprite(promImages[static_cast<size_t>(a)]);
  }
  linkNo = a;
}

// Pictures beyond the four promoted games open nothing.
void RandomAdsManaging::linkButtonClick() {
  if (linkNo < 0 || linkNo >= kPromotedGames) return;
  if (linkNo >= static_cast<int>(promotedGames.size())) {
    GetEngine().ReportError("RandomAdsManaging: no address for promoted game " + std::to_string(linkNo));
    return;
  }
  GetEngine().OpenUrl(promotedGames[static_cast<size_t>(linkNo)]);
}

}  // namespace game
