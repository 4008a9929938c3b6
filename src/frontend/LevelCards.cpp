/*
 * Fills the level cards for the stored mode each time the component is enabled. OnEnable picks the
 * mode's title, picture and card list, and ShowCard spreads each card over parallel widget lists
 * that share one index. A card is open while its index is below the mode's unlocked count.
 */
#include "frontend/LevelCards.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/ui/Widget.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneRefs.h"

namespace game {

namespace {

/// A locked card keeps its picture but loses most of its colour, like the lock over it says.
engine::Color Greyed(engine::Color c) {
  // Averages the channels and halves the result: (0.6, 0.8, 1.0) gives 0.4 for all three. Alpha is
  // kept.
  const float grey = (c.r + c.g + c.b) / 3 * 0.5f;
  return {grey, grey, grey, c.a};
}

void Tint(const engine::Handle<engine::Image>& image, engine::Color color) {
  if (engine::Image* target = image.Get())
    if (auto* widget = target->GetObject().GetComponent<engine::Widget>()) widget->color = color;
}

void ShowSprite(const engine::Handle<engine::Image>& image, std::string_view sprite) {
  if (engine::Image* target = image.Get()) {
    if (target->Sprite() != sprite) target->SetSprite(std::string(sprite));
    // An empty name hides the image, so a clear day shows no weather icon.
    target->SetEnabled(!sprite.empty());
  }
}

template <class T>
const engine::Handle<T>& At(const std::vector<engine::Handle<T>>& list, size_t index) {
  // Static because a reference to it is returned and must outlive the call.
  static const engine::Handle<T> kNone;
  return index < list.size() ? list[index] : kNone;
}

}  // namespace

void LevelCards::OnEnable() {
  const PlayerPrefsHandler prefs = Prefs(*this);
  // Any stored mode other than off-road shows the city, as the gameplay scene does.
  const int mode = prefs.SelectedMode() == 1 ? 1 : 0;
  const int unlocked = prefs.UnlockedLevel();
  SetText(titleTxt, modeTitle[mode]);
  const std::vector<LevelCard>& cards = modeCards[mode];
  for (size_t i = 0; i < cards.size(); ++i) ShowCard(i, cards[i], modePicture[mode], static_cast<int>(i) < unlocked);
}

void LevelCards::ShowCard(size_t index, const LevelCard& card, std::string_view picture, bool open) {
  SetText(At(nameTxt, index), card.name);
  SetText(At(stopsTxt, index), std::to_string(card.stops) + " stops");
  ShowSprite(At(pictures, index), picture);
  Tint(At(pictures, index), open ? card.sky : Greyed(card.sky));
  ShowSprite(At(timeIcons, index), card.timeIcon);
  ShowSprite(At(weatherIcons, index), card.weatherIcon);
}

}  // namespace game
