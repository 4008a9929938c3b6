#include "runner/JsonFieldWriter.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace runner {

Json ButtonLooks(const engine::Object& objectWithButton) {
  const auto* button = objectWithButton.GetComponent<engine::Button>();
  bool shown = button ? button->Running() : objectWithButton.ActiveInHierarchy();
  return Json{{"interactable", button && button->interactable}, {"shown", shown}};
}

void JsonFieldWriter::Put(std::string_view name, Json value) {
  if (!lists_.empty()) {
    lists_.back().second.push_back(std::move(value));
    return;
  }
  root_[std::string(name)] = std::move(value);
}

void JsonFieldWriter::Number(std::string_view name, double value) {
  // JSON has no NaN or infinity; null says "no number" without breaking the line.
  if (!std::isfinite(value)) return Put(name, nullptr);
  // Counters arrive here as doubles too; whole numbers print as integers (3, not 3.0).
  if (std::trunc(value) == value && std::fabs(value) < 9e15) return Put(name, static_cast<int64_t>(value));
  Put(name, TidyNumber(value));
}

void JsonFieldWriter::Flag(std::string_view name, bool value) { Put(name, value); }

void JsonFieldWriter::String(std::string_view name, std::string_view value) { Put(name, value); }

void JsonFieldWriter::Vector(std::string_view name, engine::Vec3 value) {
  Put(name, Json::array({TidyNumber(value.x), TidyNumber(value.y), TidyNumber(value.z)}));
}

void JsonFieldWriter::ObjectRef(std::string_view name, const engine::Object* object) {
  if (!object) return Put(name, nullptr);
  if (object->GetComponent<engine::Button>()) return Put(name, ButtonLooks(*object));
  Put(name, object->ActiveInHierarchy());
}

void JsonFieldWriter::ImageRef(std::string_view name, const engine::Image* image) {
  if (!image) return Put(name, nullptr);
  Put(name, Json{{"fill", TidyNumber(image->FillAmount())}, {"shown", image->Shown()}});
}

void JsonFieldWriter::TextRef(std::string_view name, const engine::Text* text) {
  if (!text) return Put(name, nullptr);
  Put(name, text->Value());
}

void JsonFieldWriter::ButtonRef(std::string_view name, const engine::Object* objectWithButton) {
  if (!objectWithButton) return Put(name, nullptr);
  Put(name, ButtonLooks(*objectWithButton));
}

void JsonFieldWriter::BeginList(std::string_view name) { lists_.emplace_back(std::string(name), Json::array()); }

void JsonFieldWriter::EndList() {
  if (lists_.empty()) return;  // an unbalanced EndList must not take the dump down
  auto [name, list] = std::move(lists_.back());
  lists_.pop_back();
  Put(name, std::move(list));
}

Json JsonFieldWriter::Take() {
  while (!lists_.empty()) EndList();
  Json out = std::move(root_);
  root_ = Json::object();
  return out;
}

}  // namespace runner
