/*
 * Accepts names of 1 to 200 ASCII letters, digits, dots, hyphens and underscores without a leading
 * dot, so path separators are refused.
 */
#include "platform/os/FileSharing.h"

#include <algorithm>

namespace engine {

bool PlainFileName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.size() > 200) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
  });
}

}  // namespace engine
