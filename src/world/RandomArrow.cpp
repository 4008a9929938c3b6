#include "world/RandomArrow.h"

#include <algorithm>
#include <array>

#include "platform/core/FieldTable.h"
#include "platform/core/FieldWriter.h"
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

engine::CallResult RandomArrow::Call(std::string_view operation, const engine::Args& args) {
  static const std::array<engine::Operation<RandomArrow>, 1> kOperations{{
      {"ChangingImage", "", [](RandomArrow& self, const engine::Args&) { self.ChangingImage(); }},
  }};
  return engine::Dispatch(*this, operation, args, kOperations);
}

void RandomArrow::Describe(engine::FieldWriter& out) const {
  using Self = RandomArrow;
  static constexpr engine::DumpField<Self> kFields[] = {
      {"randomImages", engine::Member<&Self::randomImages>},
      {"randomImage", engine::Member<&Self::randomImage>},
  };
  engine::WriteFields(out, *this, kFields);
}

}  // namespace game
