#pragma once

#include <map>

#include "platform/store/IntStore.h"

namespace engine {

/// A store that forgets everything when the program ends; for tests and scripts.
class MemoryStore : public IntStore {
 public:
  std::optional<int32_t> Read(std::string_view key) override {
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }
  bool Write(std::string_view key, int32_t value) override {
    values_.insert_or_assign(std::string(key), value);
    return true;
  }
  std::vector<std::pair<std::string, int32_t>> Entries() override { return {values_.begin(), values_.end()}; }

 private:
  std::map<std::string, int32_t, std::less<>> values_;
};

}  // namespace engine
