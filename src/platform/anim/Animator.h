#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

/// Bool and float parameters that drive a figure's or a door's animation.
class Animator : public Component {
 public:
  std::string_view ClassName() const override { return "Animator"; }

  void SetBool(std::string_view name, bool value) { Slot(name) = value ? 1.0f : 0.0f; }
  bool GetBool(std::string_view name) const { return Find(name) > 0.5f; }
  void SetFloat(std::string_view name, float value) { Slot(name) = value; }
  float GetFloat(std::string_view name) const { return Find(name); }
  const std::vector<std::pair<std::string, float>>& Parameters() const { return parameters_; }

 private:
  float& Slot(std::string_view name) {
    for (auto& [key, value] : parameters_)
      if (key == name) return value;
    parameters_.emplace_back(std::string(name), 0.0f);
    return parameters_.back().second;
  }
  float Find(std::string_view name) const {
    for (const auto& [key, value] : parameters_)
      if (key == name) return value;
    return 0;
  }
  std::vector<std::pair<std::string, float>> parameters_;
};

}  // namespace engine
