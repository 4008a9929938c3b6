#pragma once
// The browser's localStorage for tests: a map, with a quota and a refusal switch.

#include <map>
#include <string>
#include <vector>

#include "platform/store/BrowserStore.h"

namespace engine::testing {

class FakeTextStorage : public engine::TextStorage {
 public:
  bool available = true;
  size_t quota = 1000;  ///< how many values it takes
  bool full = false;    ///< refuses every write, as a full quota refuses a larger value
  bool saving = true;   ///< false: another tab owns the profile
  std::map<std::string, std::string> values;

  bool Available() override { return available; }
  bool Saving() override { return saving; }
  bool Writable() override { return values.size() < quota; }
  std::optional<std::string> Get(const std::string& key) override {
    auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  bool Set(const std::string& key, const std::string& value) override {
    if (full || (!values.count(key) && values.size() >= quota)) return false;
    values[key] = value;
    return true;
  }
  bool Copy(const std::string& from, const std::string& to) override {
    auto found = values.find(from);
    return found != values.end() && Set(to, found->second);
  }
  void Remove(const std::string& key) override { values.erase(key); }
  std::vector<std::string> Keys() override {
    std::vector<std::string> keys;
    for (const auto& entry : values) keys.push_back(entry.first);
    return keys;
  }
};

}  // namespace engine::testing
