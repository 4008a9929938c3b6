#pragma once
// Where kept runs live: files in a folder beside the profile (FolderShelf), or the browser's
// storage (StorageShelf). Each run is one entry, written whole or not at all, so a crash, a
// reload or a killed tab leaves the old run or the new one, never half of either.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

class RunShelf {
 public:
  virtual ~RunShelf() = default;
  /// Whether entry `name` ("city-3.best.run") holds anything, readable or not.
  virtual bool Has(const std::string& name) = 0;
  /// Its bytes; nullopt when there are none or they cannot be read.
  virtual std::optional<std::vector<uint8_t>> Read(const std::string& name) = 0;
  /// Replaces the entry whole; false (and the old entry kept) when that cannot be done.
  virtual bool Write(const std::string& name, const std::vector<uint8_t>& bytes) = 0;
  /// Moves the entry to `<name>.<why>-<N>` ("city-3.best.run.damaged-1"), never over another;
  /// that name as Where tells it, or nullopt when it cannot be moved.
  virtual std::optional<std::string> SetAside(const std::string& name, std::string_view why) = 0;
  /// False while the shelf keeps nothing by design (a browser tab playing without saving): runs
  /// are then neither written nor reported as unwritten.
  virtual bool Keeping() { return true; }
  /// The entry as a message names it: a file's path, a storage key.
  virtual std::string Where(const std::string& name) const = 0;
};

}  // namespace runner
