#pragma once
// Writes a store could not make durable yet, oldest first, one per key: a later write of a key
// already waiting takes its place, as only the newest value of a key is ever wanted on disk.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class PendingWrites {
 public:
  using Write = std::pair<std::string, int32_t>;

  void Hold(std::string_view key, int32_t value);
  std::optional<int32_t> Find(std::string_view key) const;
  /// Drops the oldest `count` writes: they reached the disk.
  void Written(size_t count);

  bool Empty() const { return writes_.empty(); }
  size_t Size() const { return writes_.size(); }
  const Write& operator[](size_t i) const { return writes_[i]; }
  std::vector<Write>::const_iterator begin() const { return writes_.begin(); }
  std::vector<Write>::const_iterator end() const { return writes_.end(); }

 private:
  std::vector<Write> writes_;
};

}  // namespace engine
