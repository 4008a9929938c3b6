#include "platform/core/Operation.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string copy(text);
  char* end = nullptr;
  float value = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  // "nan", "inf" or a figure beyond a float's range would reach a tank, a volume or a timer as
  // a value no operation can work with.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

int Args::Int(size_t i) const { return ParseInt(Text(i)).value_or(0); }
float Args::Float(size_t i) const { return ParseFloat(Text(i)).value_or(0.0f); }
bool Args::Bool(size_t i) const { return ParseBool(Text(i)).value_or(false); }

bool Args::Match(std::string_view signature) const {
  if (signature.size() != values_.size()) return false;
  for (size_t i = 0; i < signature.size(); ++i) {
    switch (signature[i]) {
      case 'i':
        if (!ParseInt(values_[i])) return false;
        break;
      case 'f':
        if (!ParseFloat(values_[i])) return false;
        break;
      case 'b':
        if (!ParseBool(values_[i])) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace engine
