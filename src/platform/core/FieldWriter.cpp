#include "platform/core/FieldWriter.h"

#include "platform/core/Object.h"

namespace engine {

void FieldWriter::Field(std::string_view name, const Handle<Transform>& value) {
  const Transform* transform = value.Get();
  ObjectRef(name, transform ? &transform->GetObject() : nullptr);
}

void FieldWriter::Field(std::string_view name, const std::vector<Handle<Object>>& values) {
  BeginList(name);
  for (const auto& value : values) ObjectRef({}, value.Get());
  EndList();
}

void FieldWriter::Field(std::string_view name, const std::vector<Handle<Text>>& values) {
  BeginList(name);
  for (const auto& value : values) TextRef({}, value.Get());
  EndList();
}

void FieldWriter::Field(std::string_view name, const std::vector<Handle<Transform>>& values) {
  BeginList(name);
  for (const auto& value : values) Field({}, value);
  EndList();
}

void FieldWriter::Field(std::string_view name, const std::vector<float>& values) {
  BeginList(name);
  for (float value : values) Number({}, value);
  EndList();
}

void FieldWriter::Field(std::string_view name, const std::vector<int>& values) {
  BeginList(name);
  for (int value : values) Number({}, value);
  EndList();
}

}  // namespace engine
