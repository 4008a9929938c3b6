#include "world/RandomArrow.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void RandomArrow::Start() {
  // The sign changes pictures for as long as it stands: room for the longest name now keeps
  // each change from allocating.
  engine::Object* sign = randomImage.Get();
  if (auto* renderer = sign ? sign->GetComponent<engine::SpriteRenderer>() : nullptr) {
    size_t longest = renderer->sprite.size();
    for (const std::string& image : randomImages) longest = std::max(longest, image.size());
    renderer->sprite.reserve(longest);
  }
  Invoke([this] { ChangingImage(); }, kFirstChangeSeconds, kChangeIntervalSeconds);
}

void RandomArrow::ChangingImage() {
  // A sign authored without pictures keeps what it shows.
  if (randomImages.empty()) return;
  const int index = GetEngine().GetRandom().Range(0, static_cast<int>(randomImages.size()));
  engine::Object* sign = randomImage.Get();
  if (auto* renderer = sign ? sign->GetComponent<engine::SpriteRenderer>() : nullptr)
    renderer->sprite.assign(randomImages[static_cast<size_t>(index)]);
}

}  // namespace game
