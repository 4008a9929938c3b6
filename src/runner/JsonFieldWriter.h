#pragma once
// Collects a component's declared fields as JSON for the `state` event.

#include <vector>

#include "platform/core/FieldWriter.h"
#include "runner/TraceWriter.h"

namespace runner {

class JsonFieldWriter : public engine::FieldWriter {
 public:
  JsonFieldWriter() : root_(Json::object()) {}

  void Number(std::string_view name, double value) override;
  void Flag(std::string_view name, bool value) override;
  void String(std::string_view name, std::string_view value) override;
  void Vector(std::string_view name, engine::Vec3 value) override;
  void ObjectRef(std::string_view name, const engine::Object* object) override;
  void ImageRef(std::string_view name, const engine::Image* image) override;
  void TextRef(std::string_view name, const engine::Text* text) override;
  void ButtonRef(std::string_view name, const engine::Object* objectWithButton) override;
  void BeginList(std::string_view name) override;
  void EndList() override;

  /// The fields written so far (lists left open are closed).
  Json Take();

 private:
  void Put(std::string_view name, Json value);

  Json root_;
  /// Open lists, innermost last, each with the name it gets in its parent.
  std::vector<std::pair<std::string, Json>> lists_;
};

/// How a button looks in a dump: whether it can be pressed and whether it is on screen.
Json ButtonLooks(const engine::Object& objectWithButton);

}  // namespace runner
