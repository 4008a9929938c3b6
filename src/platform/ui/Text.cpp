#include "platform/ui/Text.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/engine/Engine.h"

namespace engine {

void Text::SetValue(std::string_view text) {
  text_.assign(text);
  setAt_ = countUpSeconds > 0 ? GetEngine().Schedule().RealTime() : kNever;
}

std::string_view Text::Drawn(double now, std::string& scratch) const {
  const double share = countUpSeconds > 0 ? (now - setAt_) / countUpSeconds : 1;
  if (share >= 1 || share < 0) return text_;
  const size_t begin = text_.find_first_of("0123456789");
  if (begin == std::string::npos) return text_;
  long value = 0;
  const auto [end, error] = std::from_chars(text_.data() + begin, text_.data() + text_.size(), value);
  if (error != std::errc{}) return text_;
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, std::lround(static_cast<double>(value) * share));
  scratch.assign(text_, 0, begin);
  scratch.append(digits, written.ptr);
  scratch.append(end, text_.data() + text_.size());
  return scratch;
}

}  // namespace engine
