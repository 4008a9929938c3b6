#pragma once
// The browser's localStorage as the store's text storage. Each call catches what the browser
// throws (a private window's SecurityError, a full quota) and reports it as a failure.

#include "platform/store/BrowserStore.h"

namespace web {

class LocalStorage : public engine::TextStorage {
 public:
  bool Available() override;
  std::optional<std::string> Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override;
  std::vector<std::string> Keys() override;
};

}  // namespace web
