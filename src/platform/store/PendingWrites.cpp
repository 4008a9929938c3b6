/*
 * Keeps waiting writes in a vector searched by key. A repeated key changes in place and keeps its
 * turn: A=1, B=2, A=3 leaves A=3, B=2.
 */
#include "platform/store/PendingWrites.h"

#include <algorithm>

namespace engine {

void PendingWrites::Hold(std::string_view key, int32_t value) {
  auto found = std::find_if(writes_.begin(), writes_.end(), [&](const Write& write) { return write.first == key; });
  if (found != writes_.end())
    found->second = value;
  else
    writes_.emplace_back(std::string(key), value);
}

std::optional<int32_t> PendingWrites::Find(std::string_view key) const {
  auto found = std::find_if(writes_.begin(), writes_.end(), [&](const Write& write) { return write.first == key; });
  if (found == writes_.end()) return std::nullopt;
  return found->second;
}

void PendingWrites::Written(size_t count) {
  // The count is capped, so one beyond the size just empties the queue.
  writes_.erase(writes_.begin(), writes_.begin() + static_cast<std::ptrdiff_t>(std::min(count, writes_.size())));
}

}  // namespace engine
