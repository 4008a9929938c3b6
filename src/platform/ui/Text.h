#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {

/// A text label.
class Text : public Component {
 public:
  std::string_view ClassName() const override { return "Text"; }

  const std::string& Value() const { return text_; }
  void SetValue(std::string_view text) { text_.assign(text); }
  void Append(std::string_view text) { text_.append(text); }

  float fontSize = 28;  ///< reference pixels

 private:
  std::string text_;
};

}  // namespace engine
