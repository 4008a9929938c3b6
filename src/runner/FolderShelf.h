#pragma once
// Kept runs as files in one folder (made when the first is written): each written to a
// temporary name and renamed over the old one; one set aside becomes `<name>.<why>-<N>`.

#include <filesystem>

#include "runner/RunShelf.h"

namespace runner {

class FolderShelf : public RunShelf {
 public:
  explicit FolderShelf(std::filesystem::path folder) : folder_(std::move(folder)) {}

  bool Has(const std::string& name) override;
  std::optional<std::vector<uint8_t>> Read(const std::string& name) override;
  bool Write(const std::string& name, const std::vector<uint8_t>& bytes) override;
  std::optional<std::string> SetAside(const std::string& name, std::string_view why) override;
  std::string Where(const std::string& name) const override { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
};

/// Writes `bytes` to `file` through a temporary file and a rename; false when it could not.
bool WriteFileAtomically(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

/// A whole file, at most `maxBytes`; nullopt when it cannot be read or is larger.
std::optional<std::vector<uint8_t>> ReadSmallFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace runner
