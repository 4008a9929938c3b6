#pragma once
// Kept runs in the browser's storage beside the progress: each run one item,
// `bus-game-runs/<name>`, its bytes in base64. The browser writes an item whole, so a reload
// or a killed tab leaves the old run or the new one. An item set aside is copied to
// `<item>.<why>-<N>` (`.damaged-1` for one that is no run), as the desktop moves a file. The prefix is not the
// progress's `bus-game/`, whose values must all be whole numbers.

#include <string_view>

#include "platform/store/BrowserStore.h"
#include "runner/RunShelf.h"

namespace runner {

class StorageShelf : public RunShelf {
 public:
  static constexpr std::string_view kPrefix = "bus-game-runs/";

  explicit StorageShelf(engine::TextStorage& storage) : storage_(storage) {}

  bool Has(const std::string& name) override;
  std::optional<std::vector<uint8_t>> Read(const std::string& name) override;
  bool Write(const std::string& name, const std::vector<uint8_t>& bytes) override;
  std::optional<std::string> SetAside(const std::string& name, std::string_view why) override;
  bool Keeping() override { return storage_.Saving(); }
  std::string Where(const std::string& name) const override { return std::string(kPrefix) + name; }

 private:
  engine::TextStorage& storage_;
};

/// Standard base64 with padding, and its reading: nullopt for anything else.
std::string ToBase64(const std::vector<uint8_t>& bytes);
std::optional<std::vector<uint8_t>> FromBase64(std::string_view text);

}  // namespace runner
