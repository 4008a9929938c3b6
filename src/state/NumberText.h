#pragma once
// Numbers written into HUD labels, formatted into a caller's stack buffer so that per-frame
// paths never build strings on the heap.

#include <charconv>
#include <string_view>

namespace game {

struct NumberText {
  char buffer[48];
  std::string_view Int(long value) { return Labelled({}, value); }
  /// `prefix` followed by `value` in decimal, e.g. "Parking :2" (prefixes up to 24 characters).
  std::string_view Labelled(std::string_view prefix, long value) {
    size_t length = prefix.copy(buffer, 24);
    auto result = std::to_chars(buffer + length, buffer + sizeof buffer, value);
    return {buffer, static_cast<size_t>(result.ptr - buffer)};
  }
};

}  // namespace game
