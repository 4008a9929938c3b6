#pragma once
// Numbers written into HUD labels, formatted into a caller's stack buffer so that per-frame
// paths never build strings on the heap.

#include <charconv>
#include <string_view>

namespace game {

struct NumberText {
  char buffer[16];
  std::string_view Int(long value) {
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, static_cast<size_t>(result.ptr - buffer)};
  }
};

}  // namespace game
