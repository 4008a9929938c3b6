#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Persistent 32-bit integers under text keys.
class IntStore {
 public:
  virtual ~IntStore() = default;
  virtual std::optional<int32_t> Read(std::string_view key) = 0;
  /// False when the value could not be made durable; it still holds for this run.
  virtual bool Write(std::string_view key, int32_t value) = 0;
  /// Every stored key and value, sorted by key.
  virtual std::vector<std::pair<std::string, int32_t>> Entries() = 0;
  /// Returns once every write so far is on stable storage: before an exit, a scene load, a
  /// focus loss. Stores that are durable at once, or never, have nothing to do.
  virtual void Sync() {}
  /// True while a write of this run is not on the disk (refused, or a store in memory for a
  /// save that cannot be used).
  virtual bool HoldsUnsavedWrites() const { return false; }
};

}  // namespace engine
