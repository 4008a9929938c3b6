#pragma once
// The browser's localStorage as the store's text storage. Each call catches what the browser
// throws (a private window's SecurityError, a full quota) and reports it as a failure. Reading
// works in every tab; writing only in the tab that owns the profile (ProfileOwner.js).

#include "platform/store/BrowserStore.h"

namespace web {

class LocalStorage : public engine::TextStorage {
 public:
  bool Available() override;
  bool Writable() override;
  std::optional<std::string> Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& value) override;
  bool Copy(const std::string& from, const std::string& to) override;
  void Remove(const std::string& key) override;
  std::vector<std::string> Keys() override;
  bool Saving() override;
};

}  // namespace web
